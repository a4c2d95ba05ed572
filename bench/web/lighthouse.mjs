// Lighthouse's mobile run (its defaults: a mid-range phone, simulated slow 4G and a CPU four
// times slower) on the web edition served by platform/web/serve.py, in Debian's chromium: RUNS
// runs, each in a fresh browser, and their medians. A measurement, not a test.
//
//   node lighthouse.mjs WEB_BUILD_DIR [RUNS]      (run by bench/web/run.sh lighthouse)
//
// Each run's report is kept as WEB_BUILD_DIR/lighthouse-N.json.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";

const webdir = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 5);
const here = path.dirname(new URL(import.meta.url).pathname);
const chromium = spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim();
if (!chromium) throw new Error("no chromium");

// serve.py prints the page's address as its first line.
const server = spawn("python3", [process.env.SERVE_PY, webdir, "0"], { stdio: ["ignore", "pipe", "ignore"] });
const url = await new Promise((resolve, reject) => {
  readline.createInterface({ input: server.stdout }).once("line", (line) => resolve(line.trim()));
  server.on("exit", () => reject(new Error("serve.py ended")));
});

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const metrics = { performance: [], fcp: [], lcp: [], tbt: [], cls: [], si: [] };
try {
  for (let i = 0; i < runs; ++i) {
    const out = path.join(webdir, `lighthouse-${i + 1}.json`);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-lighthouse-"));
    const run = spawnSync(path.join(here, "node_modules/.bin/lighthouse"), [url,
      "--chrome-path=" + chromium, "--only-categories=performance", "--output=json", "--output-path=" + out, "--quiet",
      "--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking " +
      "--disable-component-update --disable-sync --user-data-dir=" + profile], { stdio: "inherit" });
    fs.rmSync(profile, { recursive: true, force: true });
    if (run.status !== 0) throw new Error("lighthouse failed");
    const r = JSON.parse(fs.readFileSync(out, "utf8"));
    const a = r.audits;
    const m = { performance: Math.round(100 * r.categories.performance.score), fcp: a["first-contentful-paint"].numericValue,
                lcp: a["largest-contentful-paint"].numericValue, tbt: a["total-blocking-time"].numericValue,
                cls: a["cumulative-layout-shift"].numericValue, si: a["speed-index"].numericValue };
    for (const k in m) metrics[k].push(m[k]);
    const blocking = ((a["render-blocking-insight"] || a["render-blocking-resources"] || {}).details || {}).items || [];
    console.log(`run ${i + 1}: performance ${m.performance}, FCP ${m.fcp.toFixed(0)} ms, LCP ${m.lcp.toFixed(0)} ms, ` +
                `TBT ${m.tbt.toFixed(0)} ms, CLS ${m.cls.toFixed(3)}, SI ${m.si.toFixed(0)} ms; render-blocking: ` +
                (blocking.map((b) => path.basename(b.url || "")).join(", ") || "none"));
  }
} finally {
  server.kill();
}
console.log(`median of ${runs}: performance ${median(metrics.performance)}, FCP ${median(metrics.fcp).toFixed(0)} ms, ` +
            `LCP ${median(metrics.lcp).toFixed(0)} ms, TBT ${median(metrics.tbt).toFixed(0)} ms, CLS ${median(metrics.cls).toFixed(3)}, ` +
            `SI ${median(metrics.si).toFixed(0)} ms; load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
