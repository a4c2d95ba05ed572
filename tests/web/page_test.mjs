// The web edition, opened from the folder (file://), against the host build, in one engine:
//
//   node page_test.mjs chromium|firefox|webkit WEB_BUILD_DIR HOST_ISSUEVIEW
//
// The reader: every screen of a short walk, by keys on a desktop and by taps, swipes and the key
// bar on a phone, read back from the page's cells, must equal what the host issueview shows in a
// tmux terminal of the same size; the screen reader's mirror holds the front screen, names the
// section on its opening page and reads spaced letters as words; the cells copy as the screen's
// lines. The demo: held at its second key test (#hold=2), the canvas shows the first batch of the
// pixel stage; a key (or a tap) per stage ends the program, each stage said as it begins, and the
// reader's page comes back, deaf to one more Space; Ctrl+Pause takes the break path; Enter on the
// focused demo button starts it. Chromium also: the screen fits whole at every size from a phone
// to 4K, a turned phone chooses its rows again at the same place, and screenshots scanned pixel by
// pixel show no seam. Screenshots are kept in WEB_BUILD_DIR for a person to look at. Every wait
// polls for what it expects, with a deadline, and says what it last saw.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { engine } from "./browser.mjs";
import { verdict } from "./verdict.mjs";
import { count, linecells, readpng, seams } from "./scan.mjs";
import { demostages } from "./stages.mjs";

const [enginename, webdir, issueview] = process.argv.slice(2);
const stagenames = demostages(path.join(path.dirname(issueview), "shaperender"));
const stagecount = stagenames.length;
const pageurl = "file://" + path.resolve(webdir, "index.html");
const shot = (name) => path.join(webdir, `${enginename}-${name}.png`);
const { check, until, finish } = verdict(enginename);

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

function hoststart(rows) {
  tmux("kill-server");
  socket = `issueview-web-${process.pid}-${++hostruns}`;
  tmux("new-session", "-d", "-s", "e2e", "-x", "80", "-y", String(rows),
       `LANG=C.UTF-8 TERM=tmux-256color ${issueview}`);
}

// ---- The page ----

const browser = await engine(enginename);
let page;

async function load(hash = "") {
  await page.goto(pageurl + hash);
  // The front screen is painted before the reader's module is in; the reader is there at its
  // first key wait.
  await until(() => page.evaluate(() => { const p = window.issuePage && window.issuePage.place(); return p && p.waiting; }), "the reader's first screen");
  await firstpaint(hash);
}

// The front screen painted at once, before the reader's module came in: the reader's own first
// screen is the same, cell for cell, and painting its cells afresh changes no pixel; nothing seen
// (the screen, the footer, the key bar) has moved since the first frame that showed it, and the
// engine, where it counts layout shifts (Chromium), counts none.
async function firstpaint(what) {
  const seen = await page.evaluate(() => {
    const box = (id) => { const b = document.getElementById(id).getBoundingClientRect(); return { x: b.x, y: b.y, width: b.width, height: b.height }; };
    const q = window.issuePage;
    return { takeover: q.takeover(), first: q.firstFrame(), now: { screen: box("screen"), bar: box("bar"), keys: box("keys") },
             shifts: q.shifts(), view: `${innerWidth}x${innerHeight}@${devicePixelRatio}` };
  });
  const size = `the front screen${what ? " (" + what + ")" : ""} at ${seen.view}`;
  check(seen.takeover && seen.takeover.cells === 0 && seen.takeover.pixels === 0,
        `${size}: the reader takes over the front screen painted for it, the same cells and pixels: ${JSON.stringify(seen.takeover)}`);
  const moved = seen.first ? Object.keys(seen.now).filter((k) => JSON.stringify(seen.first[k]) !== JSON.stringify(seen.now[k])) : ["all"];
  check(moved.length === 0, `${size}: nothing moved after the first frame: ${moved.map((k) => `${k} ${JSON.stringify(seen.first && seen.first[k])} -> ${JSON.stringify(seen.now[k])}`).join("; ")}`);
  check(!seen.shifts || seen.shifts.score === 0, `${size}: no layout shift: ${JSON.stringify(seen.shifts)}`);
}

const pagescreen = async () => tidy(await page.evaluate(() => window.issuePage.screentext()));
const state = () => page.evaluate(() => window.issuePage.state());
const counters = () => page.evaluate(() => window.issuePage.demoCounters());
const rowcount = () => page.evaluate(() => window.issuePage.rows());
const place = () => page.evaluate(() => window.issuePage.place());
const text = (selector) => page.evaluate((s) => document.querySelector(s).textContent, selector);
const visible = (selector) => page.evaluate((s) => {
  const e = document.querySelector(s);
  return !!e && !e.closest("[hidden]") && e.getBoundingClientRect().width > 0;
}, selector);
const box = (selector) => page.evaluate((s) => {
  const b = document.querySelector(s).getBoundingClientRect();
  return { x: b.x, y: b.y, width: b.width, height: b.height };
}, selector);
// The visible key bar key of that label.
const keybox = (label) => page.evaluate((label) => {
  for (const k of document.querySelectorAll("#keys button:not([hidden])")) {
    if (k.textContent === label) { const b = k.getBoundingClientRect(); return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; }
  }
  return null;
}, label);
// The row drawn all in the highlight colours (yellow on blue), or -1.
const highlighted = () => page.evaluate(() => {
  for (let r = 0; r < window.issuePage.rows(); ++r) {
    if (window.issuePage.attributes(r).every((a) => a === 0x1e)) return r;
  }
  return -1;
});
const mirrorlines = () => page.evaluate(() => Array.from(document.getElementById("mirror").children, (d) => d.textContent));

// axe-core's rules on the page as it stands (Chromium only: the source goes in by the driver,
// past the page's own script policy). Its violations fail; its incomplete items (text over a
// canvas it cannot judge) are only counted.
const axesource = enginename === "chromium"
  ? fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "node_modules/axe-core/axe.min.js"), "utf8") : null;
const axeresults = {};
async function axecheck(what) {
  if (!axesource) return;
  await page.evaluate(axesource);
  const r = await page.evaluate(async () => {
    const out = await window.axe.run(document);
    return { violations: out.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`),
             passes: out.passes.length, incomplete: out.incomplete.map((v) => v.id) };
  });
  axeresults[what] = r;
  check(r.violations.length === 0, `axe-core on ${what}: ${r.violations.join("; ")}`);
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
  page = await browser.open({ width: 1024, height: 768 });
  await load();
  const rows = await rowcount();
  check(rows >= 25 && rows <= 50, `screen rows ${rows} between 25 and 50`);

  hoststart(rows);
  await same(rows, "front screen");
  const first = await highlighted();
  await page.screenshot(shot("reader-front"));
  await axecheck("the front screen");
  const h1 = await page.evaluate(() => Array.from(document.querySelectorAll("h1"), (h) => h.textContent));
  check(h1.length === 1 && /Segment:Offset/i.test(h1[0]), "one h1, the magazine's name: " + h1.join(" | "));

  // The text above the canvas is in the page's own face, nine of its pixels wide and sixteen
  // high, so that a selection lies over the cells it copies.
  let face = null;
  try {
    await until(async () => {
      face = await page.evaluate(() => {
        const text = document.getElementById("text");
        const em = parseFloat(text.style.fontSize);
        return { loaded: document.fonts.check(`${em}px "Issue Cells"`), cell: text.getBoundingClientRect().width / 80 / em,
                 row: parseFloat(getComputedStyle(text.firstChild).height) / em };
      });
      return face.loaded && Math.abs(face.cell - 9 / 16) < 0.002 && Math.abs(face.row - 1) < 0.002;
    }, "the face");
  } catch (e) {
    check(false, "the screen's text in the 9x16 cell face: " + JSON.stringify(face));
  }

  // Screen readers get the rows as words (the canvas and the text over it are hidden from
  // them), and a selection of the cells copies as the screen's lines.
  const hidden = await page.evaluate(() => ["screen", "text", "mirror"].map((id) => document.getElementById(id).closest("[aria-hidden=true]") !== null));
  check(hidden.join() === "true,true,false", "the canvas and the text hidden from screen readers, the mirror not: " + hidden);
  const mirrored = (await mirrorlines()).join("\n");
  const words = hostscreen(rows).map((l) => l.replace(/[\u2500-\u259f]+/g, " ").trim()).filter((l) => l);
  const unread = words.filter((l) => !mirrored.includes(l));
  check(words.length > 10 && unread.length === 0, "the mirror holds the front screen: missing " + unread.join(" | "));
  check(/highlighted: \S/.test(mirrored), "the mirror says which entry is highlighted");
  if (page.aria) {
    const tree = await page.aria();
    const untold = words.filter((l) => !tree.includes(l));
    check(untold.length === 0 && /highlighted: \S/.test(tree),
          "the accessibility tree holds the front screen and its highlight: missing " + untold.join(" | "));
  }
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
    await page.press(mine);
    tmux("send-keys", "-t", "e2e", host);
    await same(rows, "after " + mine, mine === "ArrowDown" ? null : before);
    if (mine === "ArrowDown") await until(async () => (await highlighted()) === first + 1, "Down moving the highlight one row");
    if (mine === "PageDown") await page.screenshot(shot("reader-page"));
  }
  check((await highlighted()) === first + 1, "the menu comes back with the highlight where it was");

  await page.press("Escape");
  await until(async () => (await state()) === "ended", "the reader's end");
  check(/start it again/.test(await text("#notice")) && (await visible("#notice")), "the page says how to start the reader again");
  check((await pagescreen()).every((l) => l === ""), "the screen is blank after the reader's end");
  await page.press("Enter");
  await until(async () => (await state()) === "reader" && (await highlighted()) === first, "the restarted reader");
  await same(rows, "front screen after a restart");
}

// The mirror on a section's opening page and on a page turn, for the sections whose banners
// hold block letters and spaced letters.
async function testmirror() {
  await load();
  const titles = await page.evaluate(() => {
    const rows = window.issuePage.screentext();
    const first = rows.findIndex((r, i) => window.issuePage.attributes(i).every((a) => a === 0x1e));
    return rows.slice(first, first + 14).map((r) => r.trim());
  });
  for (const [entry, words] of [[1, "SEGMENT:OFFSET"], [2, "part 3"], [4, "OPCODES"]]) {
    for (let i = 0; i < entry; ++i) await page.press("ArrowDown");
    await page.press("Enter");
    let lines = null;
    try {
      await until(async () => {
        lines = await mirrorlines();
        return lines[0].startsWith(titles[entry]) && lines.join("\n").includes(words);
      }, "the mirror of " + titles[entry]);
      const heading = await page.evaluate(() => document.getElementById("mirror").children[0].getAttribute("role"));
      check(heading === "heading", `${titles[entry]}'s title is a heading (${heading})`);
      check(!/\b(\w) (\w) (\w)\b/.test(lines.join(" ").replace(/\d/g, "")), `no spaced letters in ${titles[entry]}'s mirror: ${lines.slice(0, 8).join(" | ")}`);
      // Opening a section says its title and its first sentence, not the banner's tag line.
      const opened = await until(async () => { const t = await text("#said"); return t.startsWith(titles[entry] + ": ") && t; }, "the opening said");
      check(!/ISSUE 1/.test(opened) && /[a-z].*[.:!?]$/.test(opened), `${titles[entry]} opens with its first sentence: "${opened}"`);
      if (entry === 1) await axecheck("a section");
    } catch (e) {
      check(false, `the mirror names ${titles[entry]} on its opening page and says "${words}": ${lines && lines.slice(0, 8).join(" | ")}`);
    }
    await page.press("PageDown");
    let said = "";
    try {
      await until(async () => {
        said = await text("#said");
        return said.startsWith(titles[entry] + ": ") && said.length < 200;
      }, "the page turn said");
    } catch (e) {
      check(false, `a page turn in ${titles[entry]} said briefly with the title: "${said}"`);
    }
    await page.press("Escape");
    for (let i = 0; i < entry; ++i) await page.press("ArrowUp");
    await until(async () => { const p = await place(); return p && p.selection === 0 && !p.viewing; }, "the menu at its first entry");
  }
}

async function testdemo() {
  await load("#hold=2");
  await page.press("d");
  await until(async () => { const c = await counters(); return c && c.held; }, "the demo held at its second key test");
  check(await visible("#vga"), "the canvas shows while the demo runs");
  const vga = await box("#vga");
  check(Math.abs(vga.width / vga.height - 4 / 3) < 0.05, `the canvas is shown at 4:3 (${vga.width}x${vga.height})`);
  const picture = await page.evaluate(() => {
    const data = document.getElementById("vga").getContext("2d").getImageData(0, 0, 320, 200).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++lit;
    return { first: Array.from(data.slice((6 * 320) * 4, (6 * 320) * 4 + 4)), lit };
  });
  // Colour 220 of the VGA default palette: 6-bit (08, 10, 10), dim cyan of medium saturation.
  check(picture.first.join() === "32,65,65,255", `pixel (0, 6) is colour 220 (got ${picture.first})`);
  check(picture.lit >= 1 && picture.lit <= 100, `one batch of at most 100 pixels (${picture.lit} lit)`);
  check(/any key/i.test(await text("#help")) && !(await visible("#rundemo")), "the footer shows the demo's keys: " + (await text("#help")));
  check(await page.evaluate(() => document.getElementById("mirror").getAttribute("aria-hidden") === "true"),
        "the reader's words hidden from screen readers while the demo runs");
  check((await text("#said")) === "", "the reader's last words cleared when the demo starts: " + (await text("#said")));
  await axecheck("the demo");

  for (let stage = 1; stage <= stagecount; ++stage) {
    const before = await counters();
    const said = `Demo stage ${stage} of ${stagecount}: ${stagenames[stage - 1]}.`;
    await until(async () => (await text("#status")).startsWith(said), `"${said}" said`);
    if (stage > 1) {  // let the stage draw something, then end it
      await until(async () => (await counters()).keytests > before.keytests + 2, "stage " + stage + " drawing");
    }
    if (stage === stagecount) await page.screenshot(shot("demo-last-stage"));
    await page.press("Space");
    if (stage < stagecount) {
      await until(async () => (await counters()).entriesread === stage, "the end of stage " + stage);
    }
  }
  await until(async () => (await state()) === "reader", "the reader after the demo's end");
  check(/exit status 0/.test(await text("#status")), "the demo ended with status 0");
  check((await text("#said")) === "", "nothing stale in the live region when the demo ends: " + (await text("#said")));
  check((await visible("#screen")) && !(await visible("#vga")), "the text screen is back");
  const focus = await page.evaluate(() => {
    const e = document.activeElement;
    return { id: e.id, hidden: e.closest("[aria-hidden=true]") !== null };
  });
  check(focus.id === "display" && !focus.hidden, "the focus after the demo on the screen, not hidden: " + JSON.stringify(focus));
  check(await page.evaluate(() => !document.getElementById("mirror").hasAttribute("aria-hidden")), "the mirror read again after the demo");
  // One Space too many goes to the reader, which ignores it: the key after it moves the highlight.
  const row = await highlighted();
  await page.press("Space");
  await page.press("ArrowDown");
  await until(async () => (await highlighted()) === row + 1, "the reader taking keys again");
  check((await state()) === "reader" && (await counters()) === null, "the Space after the demo's end starts nothing");

  // Tab to the demo's button, Enter: the demo starts and the reader gets no Enter.
  const lit = await until(place, "the reader's place before the demo");
  await page.evaluate(() => document.getElementById("display").focus());
  for (let i = 0; i < 5 && !(await page.evaluate(() => document.activeElement.id === "rundemo")); ++i) await page.press("Tab");
  await page.press("Enter");
  await until(async () => { const c = await counters(); return c && c.keytests >= 2; }, "the demo started by Enter on its button");
  await page.chord("Control", "Pause");
  await until(async () => (await state()) === "reader", "the end by Ctrl+Break");
  const status = await text("#status");
  check(/\^C/.test(status) && /255/.test(status), `Ctrl+Break ends with ^C and status 255 (${status})`);
  const after = await until(place, "the reader's place after the demo");
  check(!after.viewing && after.selection === lit.selection, "Enter on the button opened no section: " + JSON.stringify(after));
}

// Where the screen (or the canvas) lies in the display's room: it must lie whole inside it and
// fill `share` of the limiting direction.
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
      row: box.height / window.issuePage.rows(), width: box.width,
      seen: `${box.width.toFixed(1)}x${box.height.toFixed(1)} at (${box.left.toFixed(1)}, ` +
            `${box.top.toFixed(1)}) in ${room.width}x${room.height} at (${room.left}, ${room.top})`,
    };
  }, selector);
}

async function fits(selector, what, share = 0.9) {
  let last = null;
  try {
    await until(async () => {
      last = await placement(selector);
      return last.inside && last.fill >= share;
    }, what);
  } catch (e) {
    check(false, `${what}: ${last.seen}, filling ${(100 * last.fill).toFixed(1)} %`);
  }
  return last;
}

// The screen's picture scanned for seams: none in the solid bright cyan of the banners (which
// the page must show), none in the box lines of either colour.
async function seamless(what) {
  const file = shot(what);
  await page.screenshot(file);
  const png = readpng(file);
  const placed = await page.evaluate(() => window.issuePage.placement());
  const inside = linecells(placed, await page.evaluate(() => window.issuePage.screentext()));
  const cyan = seams(png, 0x55ffff, inside), grey = seams(png, 0xaaaaaa, inside);
  check(cyan === 0 && grey === 0 && count(png, 0x55ffff) > 1000,
        `${what}: ${cyan} seam pixels in cyan bars and lines, ${grey} in grey lines`);
}

// Opened at one size and resized to others, the screen always fits; its rows follow the room.
async function testfit() {
  page = await browser.open({ width: 1920, height: 1080 });
  await load();
  const desk = await fits("#screen", "the screen at 1920x1080");
  // A cell of 9x16 pixels shown at 4:3 is 2.4 times as high as it is wide.
  check(Math.abs(desk.cell / 2.4 - 1) < 0.1, `cells at the text mode's shape (${desk.cell.toFixed(2)})`);
  await page.press("ArrowDown");
  await page.press("Enter");
  await until(async () => { const p = await place(); return p && p.viewing; }, "Disclaimer open");
  await seamless("desktop-1920x1080");
  for (const [width, height] of [[800, 600], [390, 844], [320, 480], [844, 390], [3840, 2160], [1366, 768]]) {
    await page.resize(width, height);
    await fits("#screen", `the screen resized to ${width}x${height}`);
  }
  await seamless("laptop-1366x768");
  await page.resize(3840, 2160);
  const footer = await page.evaluate(() => ["bar", "rundemo"].map((id) => getComputedStyle(document.getElementById(id)).fontSize));
  check(footer[0] === footer[1] && parseFloat(footer[0]) > 20, "the footer's button in the footer's size on a 4K screen: " + footer);
  await page.evaluate(() => window.issuePage.startDemo());
  await until(async () => { const c = await counters(); return c && c.keytests > 0; }, "the demo at 4K");
  await page.resize(3840, 2160);
  await fits("#vga", "the canvas at 3840x2160");
  await page.resize(800, 600);
  await fits("#vga", "the canvas resized to 800x600");
  await page.chord("Control", "Pause");
  await until(async () => (await state()) === "reader", "the demo's end by Ctrl+Break");
}

// A phone turned on its side: the rows are chosen again, the reader comes back at the same
// section and top row, the text as wide as on a page opened sideways, and back on the menu the
// same entry is highlighted.
async function testturn() {
  page = await browser.open({ width: 844, height: 390, scale: 3, touch: true });
  await load();
  const sideways = await fits("#screen", "a phone's screen opened sideways", 0.85);
  await page.close();
  page = await browser.open({ width: 390, height: 844, scale: 3, touch: true });
  await load();
  const upright = await rowcount();
  for (const key of ["ArrowDown", "ArrowDown", "Enter", "PageDown", "ArrowDown"]) await page.press(key);
  const at = await until(async () => { const p = await place(); return p && p.viewing && p.toprow > 0 && p.waiting && p; }, "a page open");
  const lines = await pagescreen();
  await page.resize(844, 390);
  const rows = await until(async () => { const r = await rowcount(); return r !== upright && r; }, "the rows chosen again");
  const back = await until(async () => { const p = await place(); return p && p.waiting && p; }, "the reader back");
  check(back.viewing && back.selection === at.selection && back.toprow === at.toprow,
        `the same place after the turn: ${JSON.stringify(at)} then ${JSON.stringify(back)}`);
  const now = await pagescreen();
  const n = Math.min(rows, upright);
  check(now.slice(0, n).join("\n") === lines.slice(0, n).join("\n"), "the same rows from the top after the turn");
  const turned = await fits("#screen", "the screen after the turn", 0.85);
  check(turned.width >= 0.9 * sideways.width, `the text as wide as on a sideways load (${turned.width} of ${sideways.width})`);
  await seamless("phone-sideways-844x390");
  await page.press("Escape");
  await until(async () => { const p = await place(); return p && !p.viewing && p.selection === at.selection; }, "the menu after the turn");
  check((await highlighted()) >= 0, "the highlight on the menu after the turn");
  await page.resize(390, 844);
  await until(async () => (await rowcount()) === upright, "the rows chosen again upright");
  await until(async () => { const p = await place(); return p && !p.viewing && p.selection === at.selection; }, "the menu upright again");
}

// A phone: the same walk as the keyboard's, by taps, swipes and the key bar, then the demo.
async function testtouch() {
  page = await browser.open({ width: 390, height: 844, scale: 3, touch: true });
  async function swipe(from, to) {
    const x = 195;
    await page.touchstart(x, from);
    for (let i = 1; i <= 6; ++i) await page.touchmove(x, from + (to - from) * i / 6);
    await page.touchend();
  }
  // A tap on a row of the screen, its point taken from one reading of the screen's box and rows.
  async function taprow(row) {
    const at = await page.evaluate((row) => {
      const b = document.getElementById("screen").getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + (row + 0.5) * b.height / window.issuePage.rows() };
    }, row);
    await page.tap(at.x, at.y);
  }
  async function tapkey(label) {
    const at = await keybox(label);
    await page.tap(at.x, at.y);
  }

  await load();
  if (!(await page.evaluate(() => document.body.classList.contains("touch")))) {
    // An engine that does not say it has a touch screen: the first touch tells the page.
    const b = await box("#display");
    await page.tap(b.x + b.width / 2, b.y + b.height - 5);
    await until(() => page.evaluate(() => document.body.classList.contains("touch")), "the page in touch mode");
  }
  const rows = await until(async () => { const p = await place(); return p && p.waiting && (await rowcount()); }, "the reader's rows on a phone");
  hoststart(rows);
  await same(rows, "front screen on a phone");
  const fit = await fits("#screen", "the screen on a phone");
  check(fit.row >= 20, `menu lines at least 20 px tall on a phone (${fit.row.toFixed(1)})`);
  // The key bar holds a button for each key the reader acts on, by the table of keys.
  const { sizes, wanted } = await page.evaluate(() => ({
    sizes: Array.from(document.querySelectorAll("#keys button:not([hidden])"), (k) => {
      const b = k.getBoundingClientRect();
      return { name: k.textContent, ok: b.width >= 44 && b.height >= 44 };
    }),
    wanted: ReaderKeys.filter((k) => k.action).map((k) => k.label),
  }));
  check(JSON.stringify(sizes.map((k) => k.name).sort()) === JSON.stringify(wanted.sort()) &&
        sizes.every((k) => k.ok), "the reader's keys, each at least 44x44 px: " + JSON.stringify(sizes));

  const first = await highlighted();
  const walk = [
    ["a tap on the third entry", () => taprow(first + 2), ["Down", "Down"]],
    ["a tap on the highlighted entry", () => taprow(first + 2), ["Enter"]],
    ["a swipe up", () => swipe(600, 300), ["NPage"]],
    ["another swipe up", () => swipe(600, 300), ["NPage"]],
    ["a swipe down", () => swipe(300, 600), ["PPage"]],
    ["Down held on the key bar", hold, []],
    ["Esc on the key bar", () => tapkey("Esc"), ["Escape"]],
  ];
  // Held, Down repeats: the page scrolls three rows or more before the finger is lifted.
  async function hold() {
    const start = await pagescreen();
    const at = await keybox("\u2193");
    await page.touchstart(at.x, at.y);
    try {
      await until(async () => {
        const now = await pagescreen();
        const top = now.slice(0, 8).join("\n");
        for (let k = 3; k + 8 <= start.length; ++k) if (top.trim() && start.slice(k, k + 8).join("\n") === top) return true;
        return false;
      }, "Down held to repeat", 10000);
    } finally {
      await page.touchend();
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
    if (what === "a tap on the highlighted entry") await seamless("phone-390x844");
    if (what === "a swipe down") await page.screenshot(shot("phone-page"));
  }
  check((await highlighted()) === first + 2, "the menu comes back with the tapped entry highlighted");

  const demo = await box("#rundemo");
  await page.tap(demo.x + demo.width / 2, demo.y + demo.height / 2);
  await until(async () => { const c = await counters(); return c && c.keytests > 0; }, "the demo started by a tap");
  const demokeys = await page.evaluate(() => Array.from(document.querySelectorAll("#keys button:not([hidden])"), (k) => k.textContent));
  check(demokeys.join() === "Next stage,Ctrl-Break", "the key bar holds the demo's keys: " + demokeys.join());
  // The picture stays where it is from stage to stage, the footer at one height.
  const steady = async () => JSON.stringify([await box("#vga"), (await box("#bar")).height]);
  let still = null;
  for (let stage = 1; stage <= stagecount; ++stage) {
    const before = await counters();
    await until(async () => (await counters()).keytests > before.keytests + 2, "stage " + stage + " drawing");
    const now = await steady();
    if (still === null) still = now;
    check(now === still, `stage ${stage}: the picture and the footer where they were: ${now} against ${still}`);
    if (stage === 1) {
      // By keyboard: Tab reaches the demo's keys, Enter presses one.
      await page.evaluate(() => document.getElementById("display").focus());
      for (let i = 0; i < 4 && (await page.evaluate(() => document.activeElement.textContent)) !== "Next stage"; ++i) await page.press("Tab");
      check((await page.evaluate(() => document.activeElement.textContent)) === "Next stage", "Tab reaches Next stage during the demo");
      await page.press("Enter");
    } else if (stage % 2) {
      const b = await box("#vga");
      await page.tap(b.x + b.width / 2, b.y + b.height / 2);
    } else {
      await tapkey("Next stage");
    }
    if (stage < stagecount) await until(async () => (await counters()).entriesread === stage, "the end of stage " + stage + " by touch");
  }
  // The demo's end can change the room (the footer's status line), and with it the rows: a
  // fresh reader is brought back to the same place, at another size. A tap aimed before that
  // would land on another row of the screen that is then shown, so it is aimed once the screen
  // has settled (place() is null until then).
  await until(async () => (await state()) === "reader", "the reader after the demo by touch");
  await until(place, "the reader's screen settled after the demo");
  await taprow(first);
  await until(async () => (await highlighted()) === first, "the tap after the demo moving the highlight");
  const again = await box("#rundemo");
  await page.tap(again.x + again.width / 2, again.y + again.height / 2);
  await until(async () => { const c = await counters(); return c && c.keytests >= 2; }, "the demo by touch again");
  await tapkey("Ctrl-Break");
  await until(async () => (await state()) === "reader", "the end by the Ctrl-Break key");
  check(/255/.test(await text("#status")), "the Ctrl-Break key ends the demo with status 255");
}

// Puts the page in touch mode where the engine does not say it has a touch screen.
async function touchmode() {
  if (await page.evaluate(() => document.body.classList.contains("touch"))) return;
  const b = await box("#display");
  await page.tap(b.x + b.width / 2, b.y + b.height - 5);
  await until(() => page.evaluate(() => document.body.classList.contains("touch")), "the page in touch mode");
}

// A phone on its side: the text screen takes nine tenths of the window's limiting side, its
// keys beside it and none over it, its text no smaller than upright.
async function testlandscape() {
  for (const [width, height] of [[844, 390], [740, 360]]) {
    const sized = {};
    for (const [w, h] of [[height, width], [width, height]]) {
      page = await browser.open({ width: w, height: h, scale: 3, touch: true });
      await load();
      await touchmode();
      await until(async () => { const p = await place(); return p && p.waiting; }, "the reader at " + w + "x" + h);
      sized[w > h ? "side" : "upright"] = await page.evaluate(() => {
        const s = document.getElementById("screen").getBoundingClientRect();
        const p = window.issuePage.placement();
        const picture = { left: s.left, top: s.top, right: s.left + p.w / p.dpr, bottom: s.top + p.h / p.dpr };
        const over = Array.from(document.querySelectorAll("#keys button:not([hidden]), #bar > *:not([hidden])"), (k) => {
          const b = k.getBoundingClientRect();
          const meets = b.width > 0 && b.left < picture.right && b.right > picture.left && b.top < picture.bottom && b.bottom > picture.top;
          const out = b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5;
          return meets || out ? k.textContent : "";
        }).filter((k) => k);
        const w = picture.right - picture.left, h = picture.bottom - picture.top;
        return { fill: Math.max(w / innerWidth, h / innerHeight), cell: w / 80, over,
                 seen: `${w.toFixed(1)}x${h.toFixed(1)} in ${innerWidth}x${innerHeight}` };
      });
      if (w > h) await page.screenshot(shot(`phone-side-${w}x${h}`));
      await page.close();
    }
    const { side, upright } = sized;
    check(side.fill >= 0.9, `${width}x${height}: the screen fills ${(100 * side.fill).toFixed(1)} % of the limiting side (${side.seen})`);
    check(side.cell >= upright.cell - 0.01, `${width}x${height}: cells ${side.cell.toFixed(2)} px wide on the side, ${upright.cell.toFixed(2)} upright`);
    check(side.over.length === 0, `${width}x${height}: keys and footer beside the screen, inside the window: over it or out: ${side.over.join(", ")}`);
  }
}

// The screen's canvas on whole device pixels, one to one, at scales where a CSS pixel is a
// fraction of them: every pixel of the screenshot over the picture and a pixel around it is one
// of the sixteen text colours (an edge drawn between device pixels would blend it with black).
async function testexact() {
  for (const [width, height, scale, touch] of [[844, 390, 3, true], [1366, 768, 1.25, false]]) {
    page = await browser.open({ width, height, scale, touch });
    await load();
    if (touch) await touchmode();
    await until(async () => { const p = await place(); return p && p.waiting; }, "the reader");
    const geometry = await page.evaluate(() => {
      const c = document.getElementById("screen"), r = c.getBoundingClientRect(), d = devicePixelRatio;
      const edges = [r.left, r.top, r.width, r.height].map((v) => v * d);
      return { whole: edges.every((v) => Math.abs(v - Math.round(v)) < 0.01) && Math.abs(edges[2] - c.width) < 0.01 &&
                      Math.abs(edges[3] - c.height) < 0.01,
               seen: edges.map((v) => v.toFixed(3)).join(" ") + ` for ${c.width}x${c.height}`,
               placed: window.issuePage.placement(), colours: TextColours.map((h) => parseInt(h.slice(1), 16)) };
    });
    check(geometry.whole, `${width}x${height}@${scale}: the canvas on whole device pixels, its own size: ${geometry.seen}`);
    const file = shot(`exact-${width}x${height}`);
    await page.screenshot(file);
    const png = readpng(file);
    const { placed, colours } = geometry;
    const room = await box("#display");
    const x0 = Math.round(room.x * scale) + placed.left, y0 = Math.round(room.y * scale) + placed.top;
    let blended = 0;
    for (let y = Math.max(y0 - 1, 0); y <= Math.min(y0 + placed.h, png.height - 1); ++y) {
      for (let x = Math.max(x0 - 1, 0); x <= Math.min(x0 + placed.w, png.width - 1); ++x) {
        if (!colours.includes(png.rgb(x, y))) ++blended;
      }
    }
    check(blended === 0, `${width}x${height}@${scale}: ${blended} blended pixels over the screen and at its edges`);
    await page.close();
  }
}

// A small phone: every key's label inside its key.
async function testsmall() {
  page = await browser.open({ width: 320, height: 568, scale: 2, touch: true });
  await load();
  await fits("#screen", "the screen on a small phone");
  // The demo's keys too: shown for the count, then hidden again.
  const over = await page.evaluate(() => Array.from(document.querySelectorAll("#keys button"), (k) => {
    const hidden = k.hidden;
    k.hidden = false;
    const out = k.scrollWidth > k.clientWidth || k.scrollHeight > k.clientHeight ? k.textContent : "";
    k.hidden = hidden;
    return out;
  }).filter((k) => k));
  check(over.length === 0, "key labels that overflow their keys at 320 px: " + over.join(", "));
  await page.press("ArrowDown");
  await page.press("Enter");
  await until(async () => { const p = await place(); return p && p.viewing && p.waiting; }, "Disclaimer open on a small phone");
  await seamless("small-phone-320x568");
}

// WebKit has no touch screen to drive and whole device scales only: the desktop walk, the mirror,
// the demo and a turn there.
const tests = {
  chromium: [testreader, testmirror, testdemo, testfit, testturn, testtouch, testsmall, testlandscape, testexact],
  firefox: [testreader, testmirror, testdemo, testtouch, testlandscape, testexact],
  webkit: [testreader, testmirror, testdemo, testturn],
}[enginename];
try {
  for (const test of tests) {
    try {
      await test();
    } catch (e) {
      check(false, test.name + ": " + e.message);
    }
  }
} finally {
  tmux("kill-server");
  fs.rmSync(path.dirname(tmuxconf), { recursive: true, force: true });
  await browser.close();
}
if (axesource) console.log("axe-core: " + JSON.stringify(axeresults));
check(browser.errors.length === 0, "no script errors: " + browser.errors.join("; "));
check(browser.outside.length === 0, "nothing fetched from outside the folder: " + browser.outside.join(" "));
finish("web edition");
