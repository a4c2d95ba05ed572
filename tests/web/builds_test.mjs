// The demo's two builds (shapeshow-simd.js and shapeshow.js), opened from the folder (file://) in
// one engine: by default the page takes the SIMD build where the engine validates it; forced by
// ?wasm=simd and by ?wasm=plain, each build's window after every stage (held at the key test
// after its third batch, #hold=N1,N2,...) holds exactly the bytes the host build's shaperender
// draws for that stage (--demo 3,3,... --stage N). In Chromium also started without WebAssembly
// SIMD: unforced, the page takes the plain build there, with the same pictures.
//
//   node builds_test.mjs chromium|firefox WEB_BUILD_DIR HOST_ISSUEVIEW
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { engine } from "./browser.mjs";
import { verdict } from "./verdict.mjs";
import { demostages } from "./stages.mjs";

const [enginename, webdir, issueview] = process.argv.slice(2);
const shaperender = path.join(path.dirname(issueview), "shaperender");
const stagecount = demostages(shaperender).length;
const pageurl = "file://" + path.resolve(webdir, "index.html");
const { check, until, finish } = verdict(enginename);

// Each stage draws Batches batches: the key tests of a stage are one before each batch, the one
// that finds the key (held there), the drain's that finds it again and the drain's that finds
// the buffer empty.
const Batches = 3;
const holds = [];
for (let s = 0; s < stagecount; ++s) holds.push(s === 0 ? Batches + 1 : holds[s - 1] + 3 + Batches);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "issue-builds-"));
const expected = [];
for (let s = 1; s <= stagecount; ++s) {
  const raw = path.join(work, `stage-${s}.raw`);
  const run = spawnSync(shaperender, ["--demo", Array(stagecount).fill(Batches).join(","), "--stage", String(s), "--raw", raw],
                        { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`shaperender --demo failed: ${run.stderr}`);
  expected.push(fs.readFileSync(raw).subarray(0, 64000));
}
fs.rmSync(work, { recursive: true, force: true });

// The demo run from the page at `query`, held after each stage: every window must be shaperender's,
// and the build taken the one expected.
async function stages(page, query, build) {
  const counters = () => page.evaluate(() => window.issuePage.demoCounters());
  await page.goto(`${pageurl}${query}#hold=${holds.join(",")}`);
  await until(() => page.evaluate(() => { const p = window.issuePage && window.issuePage.place(); return p && p.waiting; }), "the reader's first screen");
  await page.press("d");
  for (let s = 1; s <= stagecount; ++s) {
    await until(async () => { const c = await counters(); return c && c.held && c.keytests === holds[s - 1]; },
                `${build}: the demo held after stage ${s}'s batches`);
    const picture = Buffer.from(await page.evaluate(() => window.issuePage.demoPicture()));
    const want = expected[s - 1];
    let first = -1;
    for (let i = 0; i < 64000 && first < 0; ++i) if (picture[i] !== want[i]) first = i;
    check(first < 0, `${build}: stage ${s}'s picture is shaperender's` + (first < 0 ? "" :
          `: first difference at (${first % 320}, ${Math.floor(first / 320)}), ${picture[first]} for ${want[first]}`));
    await page.press("Space");
  }
  await until(() => page.evaluate(() => window.issuePage.state() === "reader"), `${build}: the reader after the demo`);
  const taken = await page.evaluate(() => window.issuePage.demoBuild());
  check(taken === build, `${query || "unforced"}: the page took the ${build} build (took ${taken})`);
}

const errors = [];
let browser = await engine(enginename);
try {
  const page = await browser.open({ width: 1024, height: 768 });
  // Unforced: the engines the tests drive all have WebAssembly SIMD.
  await page.goto(pageurl);
  const taken = await until(() => page.evaluate(() => window.issuePage && window.issuePage.demoBuild()), "the demo's build chosen");
  check(taken === "simd", `the page takes the SIMD build where the engine has it (took ${taken})`);
  await stages(page, "?wasm=simd", "simd");
  await stages(page, "?wasm=plain", "plain");
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  errors.push(...browser.errors);
}
// Chromium can be started without WebAssembly SIMD: there the page, unforced, takes the plain build.
if (enginename === "chromium") {
  browser = await engine(enginename, { simd: false });
  try {
    await stages(await browser.open({ width: 1024, height: 768 }), "", "plain");
  } catch (e) {
    check(false, "without SIMD: " + e.message);
  } finally {
    await browser.close();
    errors.push(...browser.errors);
  }
}
check(errors.length === 0, "no script errors: " + errors.join("; "));
finish("both builds of the demo");
