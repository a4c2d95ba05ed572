// The web edition's front screen against a blank page's first frame, per engine (a measurement,
// not a test): LOADS cold loads of each from file://, interleaved (blank, page, blank, page ...),
// each in a page of its own at 1024x768 (a fresh browser profile in chromium, a fresh MiniBrowser
// in webkit, a new tab of one firefox), after one load of each that is not counted. For the page, the time is what it reports
// as issuePage.firstScreenMs(); for the blank page, the time of its first animation frame. Both
// are performance.now() from the navigation's start, so the browser's own start is not counted.
//
//   node first-screen.mjs WEB_BUILD_DIR [LOADS]      (run by bench/web/run.sh first-screen)
//
// ENGINES="chromium firefox webkit" (the default) chooses the engines.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { engine } from "./browser.mjs";

const webdir = path.resolve(process.argv[2] || "build-web");
const loads = Number(process.argv[3] || 15);
const engines = (process.env.ENGINES || "chromium firefox webkit").split(/\s+/).filter(Boolean);
const pageurl = "file://" + path.join(webdir, "index.html");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "issue-first-screen-"));
const blankurl = "file://" + path.join(work, "blank.html");
fs.writeFileSync(path.join(work, "blank.html"), "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>blank</title>" +
  "<script>requestAnimationFrame(function () { window.firstFrameMs = performance.now(); });</script></head><body></body></html>");

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };

// One cold load: a fresh page, the URL, and the time the probe gives (polled until it gives one).
async function coldload(browser, url, probe) {
  const page = await browser.open({ width: 1024, height: 768 });
  try {
    await page.goto(url);
    for (let i = 0; i < 1000; ++i) {
      const t = await page.evaluate(probe).catch(() => null);
      if (typeof t === "number" && t >= 0) return t;
      await sleep(10);
    }
    throw new Error(`no time from ${url}`);
  } finally {
    await page.close();
  }
}

const frame = () => (typeof window.firstFrameMs === "number" ? window.firstFrameMs : null);
const screen = () => (window.issuePage ? window.issuePage.firstScreenMs() : null);
const rows = [];
for (const name of engines) {
  const page = [], blank = [];
  const browser = await engine(name);
  try {
    await coldload(browser, blankurl + "?warm", frame);
    await coldload(browser, pageurl + "?warm", screen);
    for (let i = 0; i < loads; ++i) {
      blank.push(await coldload(browser, blankurl + "?" + i, frame));
      page.push(await coldload(browser, pageurl + "?" + i, screen));
    }
  } finally {
    await browser.close();
  }
  const p = median(page), b = median(blank);
  const line = `${name.padEnd(9)} front screen ${p.toFixed(1).padStart(6)} ms (${Math.min(...page).toFixed(1)}-${Math.max(...page).toFixed(1)})` +
               `  blank ${b.toFixed(1).padStart(6)} ms (${Math.min(...blank).toFixed(1)}-${Math.max(...blank).toFixed(1)})  ${(p / b).toFixed(2)}x`;
  console.log(line);
  rows.push(line);
}
console.log(`medians of ${loads} cold loads each, interleaved; load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
fs.rmSync(work, { recursive: true, force: true });
