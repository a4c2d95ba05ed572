// Measures the web edition (not a test): page weight, time to the first screen, and batches a
// second per demo stage with the pictures shown a second, in Debian's chromium from file://.
//
//   node measure.mjs WEB_BUILD_DIR [SECONDS_PER_STAGE [SHAPERENDER]]
//
// The stages are named by the host build's shaperender (build/bin/ by default).
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";
import { demostages } from "./stages.mjs";

const webdir = process.argv[2];
const seconds = Number(process.argv[3] || 2);
const names = demostages(process.argv[4] ||
  path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../build/bin/shaperender"));
const pageurl = "file://" + path.resolve(webdir, "index.html");
const kb = (n) => (n / 1024).toFixed(1) + " KiB";

// ---- Weight: every file the page loads, raw and gzipped, and the WebAssembly inside the JS ----
const files = ["index.html", "font.css", "page.css", "page_tables.js", "page.js", "issueview.js", "shapeshow.js"];
let total = 0, totalgz = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(webdir, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalgz += gz;
  let wasm = "";
  const m = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(bytes.toString("latin1"));
  if (m) {
    const raw = Buffer.from(m[1], "base64");
    wasm = `  (WebAssembly ${kb(raw.length)}, gzip ${kb(zlib.gzipSync(raw, { level: 9 }).length)}, ` +
           `inlined as base64 ${kb(m[1].length)})`;
  }
  console.log(`${f.padEnd(16)} ${kb(bytes.length).padStart(10)}  gzip ${kb(gz).padStart(9)}${wasm}`);
}
console.log(`${"total".padEnd(16)} ${kb(total).padStart(10)}  gzip ${kb(totalgz).padStart(9)}`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-web-measure-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim(),
  headless: true,
  viewport: { width: 1024, height: 768 },
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-sync"],
});
const page = context.pages()[0] || (await context.newPage());
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(probe) {
  for (;;) { const v = await probe(); if (v) return v; await sleep(5); }
}

// ---- Time to the first screen: from navigation start to the reader's first key wait ----
const times = [];
for (let i = 0; i < 7; ++i) {
  await page.goto(pageurl + "#run" + i);
  await page.reload();
  times.push(await until(() => page.evaluate(() => {
    const t = window.issuePage && window.issuePage.firstScreenMs();
    return t >= 0 ? t : 0;
  })));
}
times.sort((a, b) => a - b);
console.log(`first screen: median ${times[3].toFixed(1)} ms (min ${times[0].toFixed(1)}, max ${times[6].toFixed(1)})`);

// ---- Batches a second per stage ----
await page.keyboard.press("d");
const counters = () => page.evaluate(() => window.issuePage.demoCounters());
await until(async () => { const c = await counters(); return c && c.keytests > 0; });
for (let stage = 0; stage < names.length; ++stage) {
  await sleep(200);
  const a = await counters(), t0 = Date.now();
  await sleep(seconds * 1000);
  const b = await counters(), t1 = Date.now();
  const s = (t1 - t0) / 1000;
  const batches = (b.emptytests - a.emptytests) / s;
  console.log(`stage ${String(stage + 1).padStart(2)} ${names[stage].padEnd(17)} ` +
              `${batches.toFixed(0).padStart(10)} batches/s  ${((b.frames - a.frames) / s).toFixed(0)} pictures/s`);
  await page.keyboard.press("Space");
  if (stage < names.length - 1) await until(async () => (await counters()).entriesread === stage + 1);
}
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
