// The web edition in Debian's chromium, opened from the folder (file://), against the host build.
//
//   node page_test.mjs WEB_BUILD_DIR HOST_ISSUEVIEW
//
// The reader: every screen of a short walk, read back from the page's cells, must equal what the
// host issueview shows in a tmux terminal of the same size. The demo: held at its second key test
// (#hold=2), the canvas shows the first batch of the pixel stage; a key per stage ends the program
// and the reader's page comes back; Ctrl+Pause takes the break path. Screenshots are kept in
// WEB_BUILD_DIR for CI. Every wait polls for what it expects, with a deadline.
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

async function until(probe, what, ms = 5000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// ---- The host build in tmux ----

const socket = "issueview-web-" + process.pid;
function tmux(...args) {
  return spawnSync("tmux", ["-L", socket, "-f", "/dev/null", ...args], { encoding: "utf8" });
}
const tidy = (lines) => lines.map((l) => l.replace(/\u00a0/g, " ").trimEnd());
const hostscreen = (rows) => tidy(tmux("capture-pane", "-p", "-t", "e2e").stdout.split("\n").slice(0, rows));

// ---- The page ----

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-web-profile-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim(),
  headless: true,
  viewport: { width: 1024, height: 768 },
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] || (await context.newPage());
const errors = [];
page.on("pageerror", (e) => errors.push(e.message));
// Nothing may leave the page: every request must stay inside the folder.
const outside = [];
page.on("request", (r) => { if (!r.url().startsWith("file://")) outside.push(r.url()); });

const pagescreen = async () => tidy(await page.evaluate(() => window.issuePage.screentext()));
const state = () => page.evaluate(() => window.issuePage.state());
const counters = () => page.evaluate(() => window.issuePage.demoCounters());
// The row drawn all in the highlight colours (yellow on blue), or -1.
const highlighted = () => page.evaluate(() => {
  for (let r = 0; r < window.issuePage.rows(); ++r) {
    if (window.issuePage.attributes(r).every((a) => a === 0x1e)) return r;
  }
  return -1;
});

async function same(rows, what) {
  let last = null;
  try {
    await until(async () => {
      const mine = await pagescreen();
      const host = hostscreen(rows);
      last = { mine, host };
      return mine.length === host.length && mine.every((l, i) => l === host[i]);
    }, what);
    return true;
  } catch (e) {
    check(false, what + ": the page's screen differs from the host build's");
    last.mine.forEach((l, i) => { if (l !== last.host[i]) console.log(`  row ${i}\n   page: ${l}\n   host: ${last.host[i]}`); });
    return false;
  }
}

async function testreader() {
  await page.goto(pageurl);
  await until(() => page.evaluate(() => window.issuePage && window.issuePage.firstScreenMs() >= 0), "the first screen");
  const rows = await page.evaluate(() => window.issuePage.rows());
  check(rows >= 25 && rows <= 50, `screen rows ${rows} between 25 and 50`);

  tmux("new-session", "-d", "-s", "e2e", "-x", "80", "-y", String(rows),
       `LANG=C.UTF-8 TERM=tmux-256color ${issueview}; exec sleep 600`);
  await same(rows, "front screen");
  const first = await highlighted();
  await page.screenshot({ path: path.join(webdir, "reader-front.png") });

  const walk = [["ArrowDown", "Down"], ["Enter", "Enter"], ["PageDown", "NPage"], ["Escape", "Escape"]];
  for (const [mine, host] of walk) {
    await page.keyboard.press(mine);
    tmux("send-keys", "-t", "e2e", host);
    await same(rows, "after " + mine);
    if (mine === "ArrowDown") check((await highlighted()) === first + 1, "Down moves the highlight one row");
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
  tmux("kill-server");
}

async function testdemo() {
  await page.goto(pageurl + "#hold=2");
  await until(() => page.evaluate(() => window.issuePage && window.issuePage.firstScreenMs() >= 0), "the reader");
  await page.keyboard.press("d");
  await until(async () => { const c = await counters(); return c && c.held; }, "the demo held at its second key test");
  check(await page.isVisible("#vga"), "the canvas shows while the demo runs");
  const box = await page.locator("#vga").boundingBox();
  check(Math.abs(box.width / box.height - 4 / 3) < 0.01, "the canvas is shown at 4:3");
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
  const row = await highlighted();
  await page.keyboard.press("ArrowDown");
  await until(async () => (await highlighted()) === row + 1, "the reader taking keys again");

  await page.click("#rundemo");
  await until(async () => { const c = await counters(); return c && c.keytests >= 2; }, "the demo running again");
  await page.keyboard.press("Control+Pause");
  await until(async () => (await state()) === "reader", "the end by Ctrl+Break");
  const status = await page.textContent("#status");
  check(/\^C/.test(status) && /255/.test(status), `Ctrl+Break ends with ^C and status 255 (${status})`);
}

try {
  await testreader();
  await testdemo();
} catch (e) {
  check(false, e.message);
} finally {
  tmux("kill-server");
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
check(errors.length === 0, "no script errors: " + errors.join("; "));
check(outside.length === 0, "nothing fetched from outside the folder: " + outside.join(" "));
console.log(failures ? `${failures} check(s) failed` : "web edition: all checks passed");
process.exit(failures ? 1 : 0);
