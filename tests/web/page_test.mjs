// The web edition in Debian's chromium, opened from the folder (file://), against the host build.
//
//   node page_test.mjs WEB_BUILD_DIR HOST_ISSUEVIEW
//
// The reader: every screen of a short walk, by keys on a desktop and by taps, swipes and the key
// bar on a phone, read back from the page's cells, must equal what the host issueview shows in a
// tmux terminal of the same size; the screen reader's mirror holds the front screen and the
// cells copy as the screen's lines. The demo: held at its second key test (#hold=2), the canvas
// shows the first batch of the pixel stage; a key (or a tap) per stage ends the program and the
// reader's page comes back, deaf to one more Space; Ctrl+Pause takes the break path. The screen
// fits whole at every size from a phone to 4K. Screenshots are kept in WEB_BUILD_DIR for a
// person to look at. Every wait polls for what it expects, with a deadline.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { demostages } from "./stages.mjs";

const [webdir, issueview] = process.argv.slice(2);
const stagecount = demostages(path.join(path.dirname(issueview), "shaperender")).length;
const pageurl = "file://" + path.resolve(webdir, "index.html");
let failures = 0;

function check(ok, what) {
  if (!ok) {
    failures += 1;
    console.log("FAIL: " + what);
  }
  return ok;
}

async function until(probe, what, ms = 10000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// ---- The host build in tmux ----

// A server of its own for each run of the host build: a new session on a server still going
// down from kill-server can be lost with it.
let hostruns = 0;
let socket = "issueview-web-" + process.pid;
// The host's pane stays when issueview in it ends, so that its last screen can still be read.
const tmuxconf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "issueview-web-")), "tmux.conf");
fs.writeFileSync(tmuxconf, "set -g remain-on-exit on\n");
function tmux(...args) {
  return spawnSync("tmux", ["-L", socket, "-f", tmuxconf, ...args], { encoding: "utf8" });
}
const tidy = (lines) => lines.map((l) => l.replace(/\u00a0/g, " ").trimEnd());
const hostscreen = (rows) => tidy(tmux("capture-pane", "-p", "-t", "e2e").stdout.split("\n").slice(0, rows));

// ---- The page ----

const launched = [];
const errors = [];
const outside = [];  // requests that left the page's folder (data: URIs are inside the page)
let context, page;

async function open(options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-web-profile-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim(),
    headless: true,
    viewport: { width: 1024, height: 768 },
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
    ...options,
  });
  launched.push({ context, profile });
  page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("request", (r) => { if (!/^(file|data):/.test(r.url())) outside.push(r.url()); });
}

async function load(hash = "") {
  await page.goto(pageurl + hash);
  await until(() => page.evaluate(() => window.issuePage && window.issuePage.firstScreenMs() >= 0), "the first screen");
}

const pagescreen = async () => tidy(await page.evaluate(() => window.issuePage.screentext()));
const state = () => page.evaluate(() => window.issuePage.state());
const counters = () => page.evaluate(() => window.issuePage.demoCounters());
const rowcount = () => page.evaluate(() => window.issuePage.rows());
// The row drawn all in the highlight colours (yellow on blue), or -1.
const highlighted = () => page.evaluate(() => {
  for (let r = 0; r < window.issuePage.rows(); ++r) {
    if (window.issuePage.attributes(r).every((a) => a === 0x1e)) return r;
  }
  return -1;
});

function hoststart(rows) {
  tmux("kill-server");
  socket = `issueview-web-${process.pid}-${++hostruns}`;
  tmux("new-session", "-d", "-s", "e2e", "-x", "80", "-y", String(rows),
       `LANG=C.UTF-8 TERM=tmux-256color ${issueview}`);
}

// The page's screen equals the host's. With `before`, the host's screen as it was before the
// keys were sent, the host must have moved on from it first (its Esc waits to be told apart).
async function same(rows, what, before = null) {
  let last = null;
  try {
    await until(async () => {
      const mine = await pagescreen();
      const host = hostscreen(rows);
      last = { mine, host };
      if (before && host.join("\n") === before.join("\n")) return false;
      return mine.length === host.length && mine.every((l, i) => l === host[i]);
    }, what, 15000);  // a loaded machine can take seconds to start the host build
    return true;
  } catch (e) {
    check(false, what + ": the page's screen differs from the host build's");
    last.mine.forEach((l, i) => { if (l !== last.host[i]) console.log(`  row ${i}\n   page: ${l}\n   host: ${last.host[i]}`); });
    return false;
  }
}

async function testreader() {
  await load();
  const rows = await rowcount();
  check(rows >= 25 && rows <= 50, `screen rows ${rows} between 25 and 50`);

  hoststart(rows);
  await same(rows, "front screen");
  const first = await highlighted();
  await page.screenshot({ path: path.join(webdir, "reader-front.png") });

  // The cells are in the page's own face, nine of its pixels wide and sixteen high.
  const face = await page.evaluate(() => {
    const text = document.getElementById("text");
    const em = parseFloat(text.style.fontSize);
    return { loaded: document.fonts.check(`${em}px "Issue Cells"`), cell: text.scrollWidth / 80 / em,
             row: parseFloat(getComputedStyle(text.firstChild).height) / em };
  });
  check(face.loaded && Math.abs(face.cell - 9 / 16) < 0.002 && Math.abs(face.row - 1) < 0.002,
        "the screen in the 9x16 cell face: " + JSON.stringify(face));

  // Screen readers get the rows as lines (the cells themselves are hidden from them), and a
  // selection of the cells copies as the screen's lines.
  const tree = await page.locator("body").ariaSnapshot();
  const words = hostscreen(rows).map((l) => l.replace(/[\u2500-\u259f]+/g, " ").trim()).filter((l) => l);
  const unread = words.filter((l) => !tree.includes(l));
  check(words.length > 10 && unread.length === 0, "the accessibility tree holds the front screen: missing " + unread.join(" | "));
  check(/highlighted: \S/.test(tree), "the accessibility tree says which entry is highlighted");
  const copied = await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById("text"));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    const text = getSelection().toString();
    getSelection().removeAllRanges();
    return text;
  });
  check(tidy(copied.split("\n")).join("\n").trimEnd() === hostscreen(rows).join("\n").trimEnd(),
        "the selected screen copies as its lines");

  const walk = [["ArrowDown", "Down"], ["Enter", "Enter"], ["PageDown", "NPage"], ["Escape", "Escape"]];
  for (const [mine, host] of walk) {
    const before = hostscreen(rows);
    await page.keyboard.press(mine);
    tmux("send-keys", "-t", "e2e", host);
    await same(rows, "after " + mine, mine === "ArrowDown" ? null : before);
    if (mine === "ArrowDown") await until(async () => (await highlighted()) === first + 1, "Down moving the highlight one row");
    if (mine === "PageDown") await page.screenshot({ path: path.join(webdir, "reader-page.png") });
  }
  check((await highlighted()) === first + 1, "the menu comes back with the highlight where it was");

  await page.keyboard.press("Escape");
  await until(async () => (await state()) === "ended", "the reader's end");
  check(/start it again/.test(await page.textContent("#notice")) && (await page.isVisible("#notice")),
        "the page says how to start the reader again");
  check((await pagescreen()).every((l) => l === ""), "the screen is blank after the reader's end");
  await page.keyboard.press("Enter");
  await until(async () => (await state()) === "reader" && (await highlighted()) === first, "the restarted reader");
  await same(rows, "front screen after a restart");
}

async function testdemo() {
  await load("#hold=2");
  await page.keyboard.press("d");
  await until(async () => { const c = await counters(); return c && c.held; }, "the demo held at its second key test");
  check(await page.isVisible("#vga"), "the canvas shows while the demo runs");
  const box = await page.locator("#vga").boundingBox();
  check(Math.abs(box.width / box.height - 4 / 3) < 0.05, `the canvas is shown at 4:3 (${box.width}x${box.height})`);
  const picture = await page.evaluate(() => {
    const data = document.getElementById("vga").getContext("2d").getImageData(0, 0, 320, 200).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++lit;
    return { first: Array.from(data.slice((6 * 320) * 4, (6 * 320) * 4 + 4)), lit };
  });
  // Colour 220 of the VGA default palette: 6-bit (08, 10, 10), dim cyan of medium saturation.
  check(picture.first.join() === "32,65,65,255", `pixel (0, 6) is colour 220 (got ${picture.first})`);
  check(picture.lit >= 1 && picture.lit <= 100, `one batch of at most 100 pixels (${picture.lit} lit)`);

  for (let stage = 1; stage <= stagecount; ++stage) {
    const before = await counters();
    if (stage > 1) {  // let the stage draw something, then end it
      await until(async () => (await counters()).keytests > before.keytests + 2, "stage " + stage + " drawing");
    }
    if (stage === stagecount) await page.screenshot({ path: path.join(webdir, "demo-last-stage.png") });
    await page.keyboard.press("Space");
    if (stage < stagecount) {
      await until(async () => (await counters()).entriesread === stage, "the end of stage " + stage);
    }
  }
  await until(async () => (await state()) === "reader", "the reader after the demo's end");
  check(/exit status 0/.test(await page.textContent("#status")), "the demo ended with status 0");
  check(await page.isVisible("#text") && !(await page.isVisible("#vga")), "the text screen is back");
  // One Space too many goes to the reader, which ignores it: the key after it moves the highlight.
  const row = await highlighted();
  await page.keyboard.press("Space");
  await page.keyboard.press("ArrowDown");
  await until(async () => (await highlighted()) === row + 1, "the reader taking keys again");
  check((await state()) === "reader" && (await counters()) === null, "the Space after the demo's end starts nothing");

  await page.click("#rundemo");
  await until(async () => { const c = await counters(); return c && c.keytests >= 2; }, "the demo running again");
  await page.keyboard.press("Control+Pause");
  await until(async () => (await state()) === "reader", "the end by Ctrl+Break");
  const status = await page.textContent("#status");
  check(/\^C/.test(status) && /255/.test(status), `Ctrl+Break ends with ^C and status 255 (${status})`);
}

// Where the screen (or the canvas) lies in the display's room: it must lie whole inside it and
// fill nine tenths of the limiting direction.
async function placement(selector) {
  return page.evaluate((selector) => {
    const room = document.getElementById("display").getBoundingClientRect();
    const box = document.querySelector(selector).getBoundingClientRect();
    const e = 0.01;
    return {
      inside: box.left >= room.left - e && box.top >= room.top - e && box.right <= room.right + e &&
              box.bottom <= room.bottom + e && room.bottom <= window.innerHeight + e,
      fill: Math.max(box.width / room.width, box.height / room.height),
      cell: box.height / window.issuePage.rows() / (box.width / 80),
      seen: `${box.width.toFixed(1)}x${box.height.toFixed(1)} at (${box.left.toFixed(1)}, ` +
            `${box.top.toFixed(1)}) in ${room.width}x${room.height} at (${room.left}, ${room.top})`,
    };
  }, selector);
}

async function fits(selector, what) {
  let last = null;
  try {
    await until(async () => {
      last = await placement(selector);
      return last.inside && last.fill >= 0.9;
    }, what);
  } catch (e) {
    check(false, `${what}: ${last.seen}, filling ${(100 * last.fill).toFixed(1)} %`);
  }
  return last;
}

// Opened at one size and resized to others, the screen keeps its rows and always fits.
async function testfit() {
  await page.setViewportSize({ width: 1920, height: 1080 });
  await load();
  const rows = await rowcount();
  const desk = await fits("#text", "the screen at 1920x1080");
  // A cell of 9x16 pixels shown at 4:3 is 2.4 times as high as it is wide.
  check(Math.abs(desk.cell / 2.4 - 1) < 0.1, `cells at the text mode's shape (${desk.cell.toFixed(2)})`);
  await page.screenshot({ path: path.join(webdir, "desktop-1920x1080.png") });
  for (const [width, height] of [[800, 600], [390, 844], [320, 480], [844, 390], [3840, 2160]]) {
    await page.setViewportSize({ width, height });
    await fits("#text", `the screen resized to ${width}x${height}`);
  }
  check((await rowcount()) === rows, "the rows chosen at the start stay");
  await page.screenshot({ path: path.join(webdir, "desktop-3840x2160.png") });
  await page.evaluate(() => window.issuePage.startDemo());
  await until(async () => { const c = await counters(); return c && c.keytests > 0; }, "the demo at 4K");
  await fits("#vga", "the canvas at 3840x2160");
  await page.setViewportSize({ width: 800, height: 600 });
  await fits("#vga", "the canvas resized to 800x600");
  await page.keyboard.press("Control+Pause");
  await until(async () => (await state()) === "reader", "the demo's end by Ctrl+Break");
}

// A phone: the same walk as the keyboard's, by taps, swipes and the key bar, then the demo.
async function testtouch() {
  await open({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await context.newCDPSession(page);
  async function swipe(from, to) {
    const x = 195;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y: from }] });
    for (let i = 1; i <= 6; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y: from + (to - from) * i / 6 }] });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  async function taprow(row) {
    const box = await page.locator("#text").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + (row + 0.5) * box.height / (await rowcount()));
  }
  const key = (name) => page.locator(`#keys button:visible:text-is("${name}")`);

  await load();
  const rows = await rowcount();
  hoststart(rows);
  await same(rows, "front screen on a phone");
  await fits("#text", "the screen on a phone");
  const sizes = await page.$$eval("#keys button:not([hidden])", (keys) => keys.map((k) => {
    const b = k.getBoundingClientRect();
    return { name: k.textContent, ok: b.width >= 44 && b.height >= 44 };
  }));
  check(sizes.length === 6 && sizes.every((k) => k.ok), "six keys of at least 44x44 px: " + JSON.stringify(sizes));
  await page.screenshot({ path: path.join(webdir, "phone-390x844.png") });

  const first = await highlighted();
  const walk = [
    ["a tap on the third entry", () => taprow(first + 2), ["Down", "Down"]],
    ["a tap on the highlighted entry", () => taprow(first + 2), ["Enter"]],
    ["a swipe up", () => swipe(600, 300), ["NPage"]],
    ["another swipe up", () => swipe(600, 300), ["NPage"]],
    ["a swipe down", () => swipe(300, 600), ["PPage"]],
    ["Down held on the key bar", hold, []],
    ["Esc on the key bar", () => key("Esc").tap(), ["Escape"]],
  ];
  // Held, Down repeats: the page scrolls three rows or more before the finger is lifted.
  async function hold() {
    const start = await pagescreen();
    const box = await key("\u2193").boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
    try {
      await until(async () => {
        const now = await pagescreen();
        const top = now.slice(0, 8).join("\n");
        for (let k = 3; k + 8 <= start.length; ++k) if (top.trim() && start.slice(k, k + 8).join("\n") === top) return true;
        return false;
      }, "Down held to repeat", 10000);
    } finally {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
  }
  for (const [what, act, hostkeys] of walk) {
    const before = hostscreen(rows);
    await act();
    if (!hostkeys.length) continue;
    for (const k of hostkeys) tmux("send-keys", "-t", "e2e", k);
    if (hostkeys[0] === "Down") {
      await until(async () => (await highlighted()) === first + 2, "the highlight on the tapped entry");
    }
    await same(rows, "after " + what, hostkeys[0] === "Down" ? null : before);
    if (what === "a swipe down") await page.screenshot({ path: path.join(webdir, "phone-page.png") });
  }
  check((await highlighted()) === first + 2, "the menu comes back with the tapped entry highlighted");

  await page.locator("#rundemo").tap();
  await until(async () => { const c = await counters(); return c && c.keytests > 0; }, "the demo started by a tap");
  const demokeys = await page.$$eval("#keys button:not([hidden])", (keys) => keys.map((k) => k.textContent));
  check(demokeys.join() === "Next stage,Ctrl-Break", "the key bar holds the demo's keys: " + demokeys.join());
  for (let stage = 1; stage <= stagecount; ++stage) {
    const before = await counters();
    await until(async () => (await counters()).keytests > before.keytests + 2, "stage " + stage + " drawing");
    if (stage % 2) {
      const box = await page.locator("#vga").boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    } else {
      await key("Next stage").tap();
    }
    if (stage < stagecount) await until(async () => (await counters()).entriesread === stage, "the end of stage " + stage + " by touch");
  }
  await until(async () => (await state()) === "reader", "the reader after the demo by touch");
  await taprow(first);
  await until(async () => (await highlighted()) === first, "the reader taking taps again");
  await page.locator("#rundemo").tap();
  await until(async () => { const c = await counters(); return c && c.keytests >= 2; }, "the demo by touch again");
  await key("Ctrl-Break").tap();
  await until(async () => (await state()) === "reader", "the end by the Ctrl-Break key");
  check(/255/.test(await page.textContent("#status")), "the Ctrl-Break key ends the demo with status 255");
}

try {
  await open({});
  await testreader();
  await testdemo();
  await testfit();
  await testtouch();
} catch (e) {
  check(false, e.message);
} finally {
  tmux("kill-server");
  fs.rmSync(path.dirname(tmuxconf), { recursive: true, force: true });
  for (const { context, profile } of launched) {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
check(errors.length === 0, "no script errors: " + errors.join("; "));
check(outside.length === 0, "nothing fetched from outside the folder: " + outside.join(" "));
console.log(failures ? `${failures} check(s) failed` : "web edition: all checks passed");
process.exit(failures ? 1 : 0);
