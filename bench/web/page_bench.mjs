// The benchmark page (bench/web/bench.html) in a browser through the web tests' harness, and the
// native build's figures beside it: ns per shape for each of the demo's routines, native (the
// host build's demo_bench, same shapes), in the page's SIMD build and in its plain build, and the
// ratios. Native and page runs alternate, ROUNDS times; the table gives the medians.
//
//   node page_bench.mjs WEB_BUILD_DIR DEMO_BENCH [chromium|firefox] [ROUNDS] [ROUTINE,...]
//
// Run from the folder where the web test put its packages and modules (build/tests/web/node),
// with this file copied there (browser.mjs is imported from beside it).
import { spawnSync } from "node:child_process";
import path from "node:path";
import { engine } from "./browser.mjs";

const [webdir, demobench, enginename = "chromium", roundsarg = "3", only = ""] = process.argv.slice(2);
const rounds = Number(roundsarg);
const url = "file://" + path.resolve(webdir, "bench/bench.html") + "?reps=5&ms=100" + (only ? "&stages=" + only : "");
const filter = only ? "^(" + only.split(",").join("|") + ")$" : "^[a-z]+$";
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[s.length >> 1]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function native() {
  const run = spawnSync(demobench, ["--compare=no", "--benchmark_filter=" + filter, "--benchmark_repetitions=5",
                                    "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                        { encoding: "utf8", maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`${demobench} failed: ${run.stderr}`);
  const out = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name === "median" && b.ns_per_shape !== undefined) out[b.run_name] = b.ns_per_shape * 1e9;
  }
  return out;
}

const browser = await engine(enginename);
const page = await browser.open({ width: 1024, height: 768 });
const samples = {};
const add = (name, side, v) => { ((samples[name] ??= {})[side] ??= []).push(v); };
let builds = [], missing = [], different = [];
try {
  for (let r = 0; r < rounds; ++r) {
    for (const [name, ns] of Object.entries(native())) add(name, "native", ns);
    await page.goto(url + "&round=" + r);
    let result = null;
    for (let i = 0; i < 6000 && !result; ++i) {
      result = await page.evaluate(() => window.benchResult || null).catch(() => null);
      if (!result) await sleep(50);
    }
    if (!result || result.error) throw new Error("the bench page gave " + JSON.stringify(result));
    builds = result.builds;
    missing = result.missing;
    for (const s of result.stages) {
      for (const b of builds) add(s.name, b, s[b]);
      if (!s.same) different.push(s.name);
    }
  }
} finally {
  await browser.close();
}

const sides = ["native", ...builds];
console.log(`${enginename}: medians of ${rounds} rounds (each the median of 5), ns per shape` +
            (missing.length ? `; not in this engine: ${missing.join(", ")}` : ""));
// The ratios of the medians, and beside them the lowest and highest ratio of a single round (the
// page's figure over the native run just before it).
console.log(["routine".padEnd(16), ...sides.map((s) => s.padStart(9)),
             ...builds.map((b) => (b + "/nat").padStart(10) + " (rounds)   ")].join(" "));
for (const [name, got] of Object.entries(samples)) {
  if (!got.native || !builds.every((b) => got[b])) continue;
  const m = Object.fromEntries(sides.map((s) => [s, median(got[s])]));
  const range = (b) => {
    const r = got[b].map((v, i) => v / got.native[i]);
    return `(${Math.min(...r).toFixed(2)}-${Math.max(...r).toFixed(2)})`;
  };
  console.log([name.padEnd(16), ...sides.map((s) => m[s].toFixed(1).padStart(9)),
               ...builds.map((b) => (m[b] / m.native).toFixed(2).padStart(10) + " " + range(b).padEnd(12))].join(" "));
}
if (different.length) {
  console.log("the builds drew different pictures: " + [...new Set(different)].join(", "));
  process.exit(1);
}
