// The page kept offline, in Chromium: served over http by serve.py from a copy of the page's
// listed files, a first visit installs the service worker and keeps every file under the build's
// version; with the server gone and the network off, a second visit shows the issue, opens a
// section and runs the demo in both its builds; then a new build's service worker (another version) replaces the
// kept copy with its own.
//
//   node offline_test.mjs chromium WEB_BUILD_DIR HOST_ISSUEVIEW
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { engine } from "./browser.mjs";
import { verdict } from "./verdict.mjs";

const [enginename, webdir] = process.argv.slice(2);
const source = process.env.SOURCE_DIR;
const { check, until, finish } = verdict(enginename, { wait: 15000 });

// The page as a host would have it: the listed files, their .gz, the list and the policy.
const site = fs.mkdtempSync(path.join(os.tmpdir(), "issue-offline-"));
const listed = fs.readFileSync(path.join(webdir, "page-files.txt"), "utf8").split("\n").filter((l) => l);
for (const f of [...listed, ...listed.map((f) => f + ".gz"), "page-files.txt", "page-policy.txt"]) {
  if (fs.existsSync(path.join(webdir, f))) fs.copyFileSync(path.join(webdir, f), path.join(site, f));
}
const version = /var Version = Prefix \+ "([^"]+)"/.exec(fs.readFileSync(path.join(site, "sw.js"), "utf8"))[1];

let server = null;
async function serve(port) {
  server = spawn("python3", [path.join(source, "platform/web/serve.py"), site, String(port)], { stdio: ["ignore", "pipe", "ignore"] });
  let out = "";
  server.stdout.on("data", (d) => { out += d; });
  return until(async () => /^(http:\/\/127\.0\.0\.1:(\d+)\/)\n/.exec(out), "the server's address");
}
function stop() {
  if (server) server.kill();
  server = null;
}

const browser = await engine(enginename);
try {
  const [, url, port] = await serve(0);
  const page = await browser.open({ width: 1024, height: 768 });
  const first = async () => {
    await page.goto(url);
    await until(() => page.evaluate(() => { const p = window.issuePage && window.issuePage.place(); return p && p.waiting; }), "the reader's first screen");
  };
  const kept = () => page.evaluate(async () => {
    const out = {};
    for (const key of await caches.keys()) out[key] = (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname);
    return out;
  });

  // The first visit: the worker takes the page over and keeps its files.
  await first();
  await until(() => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), "the service worker ready");
  for (let i = 0; i < 3 && !(await page.evaluate(() => !!navigator.serviceWorker.controller)); ++i) await first();
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), "the service worker controls the page");
  const cache = await kept();
  const names = cache["issue1-page-" + version] || [];
  const missing = listed.filter((f) => f !== "sw.js" && !names.includes("/" + f));
  check(Object.keys(cache).length === 1 && missing.length === 0 && names.includes("/"),
        `the page's files kept under ${version}: ${JSON.stringify(Object.keys(cache))}, missing ${missing.join(" ")}`);

  // The second visit with the network gone.
  stop();
  await page.offline(true);
  await first();
  const place = () => page.evaluate(() => window.issuePage.place());
  await until(async () => { const p = await place(); return p && p.waiting; }, "the reader offline");
  await page.press("ArrowDown");
  await page.press("Enter");
  await until(async () => { const p = await place(); return p && p.viewing && p.waiting; }, "a section open offline");
  await page.press("Escape");
  await until(async () => { const p = await place(); return p && !p.viewing && p.waiting; }, "the menu again offline");
  // The demo in each of its builds: the one the engine takes, then the other, forced.
  for (const forced of ["", "plain"]) {
    if (forced) {
      await page.goto(url + "?wasm=" + forced);
      await until(async () => { const p = await place(); return p && p.waiting; }, "the reader offline, " + forced);
    }
    await page.press("d");
    await until(() => page.evaluate(() => { const c = window.issuePage.demoCounters(); return c && c.keytests > 2; }), "the demo offline " + forced);
    const build = await page.evaluate(() => window.issuePage.demoBuild());
    check(build === (forced || "simd"), `the demo's ${forced || "chosen"} build offline: ${build}`);
    await page.chord("Control", "Pause");
    await until(() => page.evaluate(() => window.issuePage.state() === "reader"), "the demo's end offline " + forced);
  }
  await page.goto(url + "issue.html");
  check(/SEGMENT:OFFSET/.test(await page.evaluate(() => document.querySelector("h1").textContent)), "the plain page offline");

  // A new build: its worker, of another version, replaces the kept copy.
  const next = version + "-next";
  const sw = path.join(site, "sw.js");
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(version, next));
  fs.rmSync(sw + ".gz", { force: true });
  await serve(port);
  await page.offline(false);
  await first();
  try {
    await until(async () => {
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update())).catch(() => {});
      const now = await kept();
      return Object.keys(now).join() === "issue1-page-" + next && now["issue1-page-" + next].length === names.length && now;
    }, "the new version's copy alone");
  } catch (e) {
    check(false, e.message);
  }
  await first();
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), "the new worker controls the page");
} catch (e) {
  check(false, e.message);
} finally {
  stop();
  await browser.close();
  fs.rmSync(site, { recursive: true, force: true });
}
check(browser.errors.length === 0, "no script errors: " + browser.errors.join("; "));
finish("the page kept offline");
