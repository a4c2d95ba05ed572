// Measures the web edition (not a test), from file://:
//   - page weight: every file the page loads, raw and gzipped;
//   - time to the first screen: the median of 15 loads, each beside a blank page loaded in turn;
//   - the screen on seven screens, in chromium and firefox-esr: seam pixels in a banner's solid
//     bars and in box lines (screenshots kept in WEB_BUILD_DIR as measure-ENGINE-SCREEN.png), and
//     how much of the limiting side the screen fills;
//   - a phone turned: the text's width after the turn against a page opened sideways;
//   - batches a second per demo stage, with the pictures shown a second (chromium).
//
//   node measure.mjs WEB_BUILD_DIR [SECONDS_PER_STAGE [SHAPERENDER]]
//
// Run from the folder where the web test put its packages and modules (build/tests/web/node).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { engine } from "./browser.mjs";
import { count, linecells, readpng, seams } from "./scan.mjs";
import { demostages } from "./stages.mjs";

const webdir = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] || 2);
const names = demostages(process.argv[4] ||
  path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../bin/shaperender"));
const pageurl = "file://" + path.join(webdir, "index.html");
const kb = (n) => (n / 1024).toFixed(1) + " KiB";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(probe) {
  for (let i = 0; i < 3000; ++i) { const v = await probe(); if (v) return v; await sleep(5); }
  throw new Error("no answer from the page");
}
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[s.length >> 1]; };

// ---- Weight ----
const files = fs.readFileSync(path.join(webdir, "page-files.txt"), "utf8").split("\n").filter((f) => /\.(html|css|js)$/.test(f));
let total = 0, totalgz = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(webdir, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalgz += gz;
  console.log(`${f.padEnd(16)} ${kb(bytes.length).padStart(10)}  gzip ${kb(gz).padStart(9)}`);
}
console.log(`${"total".padEnd(16)} ${kb(total).padStart(10)}  gzip ${kb(totalgz).padStart(9)}`);

// The reader settled at its first screen; on a touch screen that the engine does not announce
// (firefox's emulation has no touch points), after a first touch tells the page.
async function touchmode(page, touch) {
  const settled = () => page.evaluate(() => { const p = window.issuePage && window.issuePage.place(); return p && p.waiting; });
  await until(settled);
  if (!touch || (await page.evaluate(() => document.body.classList.contains("touch")))) return;
  const room = await page.evaluate(() => { const b = document.getElementById("display").getBoundingClientRect(); return { x: b.x + b.width / 2, y: b.bottom - 5 }; });
  await page.tap(room.x, room.y);
  await until(() => page.evaluate(() => document.body.classList.contains("touch")));
  await sleep(200);
  await until(settled);
}

const screens = [
  ["phone", 390, 844, 3, true], ["small-phone", 320, 568, 2, true], ["phone-sideways", 844, 390, 3, true],
  ["tablet", 820, 1180, 2, true], ["laptop", 1366, 768, 1, false], ["desktop", 1920, 1080, 1, false],
  ["4k", 3840, 2160, 1, false],
];
const blank = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "issue-blank-")), "blank.html");
fs.writeFileSync(blank, "<!DOCTYPE html><title>blank</title><script>addEventListener('load', " +
  "() => { window.loadedMs = performance.now(); });</script>");

for (const name of ["chromium", "firefox"]) {
  const browser = await engine(name);
  try {
    // ---- Time to the first screen, beside a blank page ----
    let page = await browser.open({ width: 1024, height: 768 });
    const first = [], empty = [];
    for (let i = 0; i < 15; ++i) {
      await page.goto("file://" + blank + "#" + i);
      empty.push(await until(() => page.evaluate(() => window.loadedMs)));
      await page.goto(pageurl + "#" + i);
      first.push(await until(() => page.evaluate(() => {
        const t = window.issuePage && window.issuePage.firstScreenMs();
        return t >= 0 ? t : 0;
      })));
    }
    const f = median(first), b = median(empty);
    console.log(`${name}: first screen median ${f.toFixed(1)} ms (min ${Math.min(...first).toFixed(1)}, ` +
                `max ${Math.max(...first).toFixed(1)}); blank page ${b.toFixed(1)} ms; ${(f / b).toFixed(2)}x`);
    await page.close();

    // ---- Seven screens ----
    for (const [screen, width, height, scale, touch] of screens) {
      page = await browser.open({ width, height, scale, touch });
      await page.goto(pageurl);
      await touchmode(page, touch);
      const results = [];
      // Disclaimer's banner bars, then the boxed banner of the third section.
      for (const [entry, what] of [[1, "bars"], [2, "box"]]) {
        for (let i = 0; i < entry; ++i) await page.press("ArrowDown");
        await page.press("Enter");
        await until(() => page.evaluate(() => { const p = window.issuePage.place(); return p && p.viewing && p.waiting; }));
        const file = path.join(webdir, `measure-${name}-${screen}-${what}.png`);
        await page.screenshot(file);
        const png = readpng(file);
        const fit = await page.evaluate(() => {
          const room = document.getElementById("display").getBoundingClientRect();
          const box = document.getElementById("screen").getBoundingClientRect();
          return { fill: Math.max(box.width / room.width, box.height / room.height), rows: window.issuePage.rows(),
                   placed: window.issuePage.placement() };
        });
        const row = fit.placed.h / fit.rows;
        const inside = linecells(fit.placed, await page.evaluate(() => window.issuePage.screentext()));
        const bars = seams(png, 0x55ffff, inside), lines = seams(png, 0xaaaaaa, inside);
        results.push(`${what}: ${bars} seam px in ${count(png, 0x55ffff)} cyan, ${lines} in grey lines`);
        if (entry === 1) {
          results.unshift(`${fit.rows} rows, ${fit.placed.dots}-dot cells, ${fit.placed.sx.toFixed(3)}x${fit.placed.sy.toFixed(3)} ` +
                          `device px a font pixel, fills ${(100 * fit.fill).toFixed(1)} %, rows ${(row / fit.placed.dpr).toFixed(1)} CSS px`);
        }
        await page.press("Escape");
        for (let i = 0; i < entry; ++i) await page.press("ArrowUp");
      }
      console.log(`${name} ${screen} ${width}x${height}@${scale}: ${results.join("; ")}`);
      await page.close();
    }

    // ---- A phone turned ----
    page = await browser.open({ width: 844, height: 390, scale: 3, touch: true });
    await page.goto(pageurl);
    await touchmode(page, true);
    const sideways = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width);
    await page.close();
    page = await browser.open({ width: 390, height: 844, scale: 3, touch: true });
    await page.goto(pageurl);
    await touchmode(page, true);
    await page.press("Enter");
    await page.resize(844, 390);
    await sleep(300);
    await until(() => page.evaluate(() => { const p = window.issuePage.place(); return p && p.waiting; }));
    const turned = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width);
    console.log(`${name}: text ${turned.toFixed(1)} px wide after a turn, ${sideways.toFixed(1)} px opened sideways ` +
                `(${(100 * turned / sideways).toFixed(1)} %), of 844 px: ${(100 * turned / 844).toFixed(1)} %`);
    await page.close();

    // ---- Batches a second per stage ----
    if (name !== "chromium") continue;
    page = await browser.open({ width: 1024, height: 768 });
    await page.goto(pageurl);
    await until(() => page.evaluate(() => { const p = window.issuePage && window.issuePage.place(); return p && p.waiting; }));
    await page.press("d");
    const counters = () => page.evaluate(() => window.issuePage.demoCounters());
    await until(async () => { const c = await counters(); return c && c.keytests > 0; });
    for (let stage = 0; stage < names.length; ++stage) {
      await sleep(200);
      const a = await counters(), t0 = Date.now();
      await sleep(seconds * 1000);
      const c = await counters(), t1 = Date.now();
      const s = (t1 - t0) / 1000;
      console.log(`stage ${String(stage + 1).padStart(2)} ${names[stage].padEnd(17)} ` +
                  `${((c.emptytests - a.emptytests) / s).toFixed(0).padStart(10)} batches/s  ${((c.frames - a.frames) / s).toFixed(0)} pictures/s`);
      await page.press("Space");
      if (stage < names.length - 1) await until(async () => (await counters()).entriesread === stage + 1);
    }
  } finally {
    await browser.close();
  }
}
fs.rmSync(path.dirname(blank), { recursive: true, force: true });
