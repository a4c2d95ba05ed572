// The web edition's front screen against a blank page's first frame, per engine (a measurement,
// not a test): LOADS cold loads of each from file://, interleaved (blank, page, blank, page ...),
// each in a page of its own at 1024x768 (a fresh browser profile in chromium, a fresh MiniBrowser
// in webkit, a new tab of one firefox), after one load of each that is not counted. For the page, the time is what it reports
// as issuePage.firstScreenMs(); for the blank page, the time of its first animation frame. Both
// are performance.now() from the navigation's start, so the browser's own start is not counted.
//
//   node first-screen.mjs WEB_BUILD_DIR [LOADS [OTHER_BUILD_DIR...]]   (bench/web/run.sh first-screen)
//
// Other builds (an older one, to compare) are loaded in the same turns: blank, page, other, ...
//
// ENGINES="chromium firefox webkit" (the default) chooses the engines.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { engine } from "./browser.mjs";

const webdir = path.resolve(process.argv[2] || "build-web");
const loads = Number(process.argv[3] || 15);
const engines = (process.env.ENGINES || "chromium firefox webkit").split(/\s+/).filter(Boolean);
const builds = [webdir, ...process.argv.slice(4).map((d) => path.resolve(d))];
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
for (const name of engines) {
  const pages = builds.map(() => []), blank = [];
  const urls = builds.map((d) => "file://" + path.join(d, "index.html"));
  const browser = await engine(name);
  try {
    await coldload(browser, blankurl + "?warm", frame);
    for (const url of urls) await coldload(browser, url + "?warm", screen);
    for (let i = 0; i < loads; ++i) {
      blank.push(await coldload(browser, blankurl + "?" + i, frame));
      for (let k = 0; k < urls.length; ++k) pages[k].push(await coldload(browser, urls[k] + "?" + i, screen));
    }
  } finally {
    await browser.close();
  }
  const b = median(blank);
  const spread = (v) => `(${Math.min(...v).toFixed(1)}-${Math.max(...v).toFixed(1)})`;
  console.log(`${name.padEnd(9)} blank page ${b.toFixed(1).padStart(6)} ms ${spread(blank)}`);
  builds.forEach((d, k) => {
    const p = median(pages[k]);
    console.log(`${"".padEnd(9)} front screen ${p.toFixed(1).padStart(6)} ms ${spread(pages[k])}  ${(p / b).toFixed(2)}x  ${d}`);
  });
}
console.log(`medians of ${loads} cold loads each, interleaved; load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
fs.rmSync(work, { recursive: true, force: true });
