// The three engines the web tests drive, behind one small set of calls: Debian's chromium through
// playwright-core, Debian's firefox-esr through puppeteer-core over WebDriver BiDi, WebKitGTK
// through Debian's WebKitWebDriver over WebDriver's HTTP. Each open() gives a fresh page at the
// size asked for; close() ends everything that was started.
import { spawn, spawnSync } from "node:child_process";
import net from "node:net";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const binary = (name) => spawnSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).stdout.trim();

const ChromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync"];

// WebKit: Debian's WebKitWebDriver starting WebKitGTK's MiniBrowser, over WebDriver's plain
// HTTP, under an Xvfb of its own. MiniBrowser's window cannot be narrower than a desktop's and
// scales by whole device pixels only (GDK_SCALE, fixed for a run of the driver), so each page
// lives in an iframe of the size asked for, in a driver started at its scale.
export const MiniBrowser = ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                            "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser"].find((f) => fs.existsSync(f));
const WebDriverKeys = { ArrowDown: "\uE015", ArrowUp: "\uE013", ArrowLeft: "\uE012", ArrowRight: "\uE014",
  Enter: "\uE007", Escape: "\uE00C", PageDown: "\uE00F", PageUp: "\uE00E", Tab: "\uE004", Space: " ",
  Control: "\uE009", Pause: "\uE00B", Home: "\uE011", End: "\uE010", Shift: "\uE008", Alt: "\uE00A" };
const freeport = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => resolve(port)); });
  s.on("error", reject);
});
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function xvfb() {
  const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "3400x3400x24", "-nolisten", "tcp"],
                  { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let out = "";
    x.stdio[3].on("data", (d) => { out += d; if (out.includes("\n")) resolve(":" + out.trim()); });
    x.on("exit", () => reject(new Error("Xvfb ended")));
  });
  return { display, stop: () => x.kill() };
}

async function webkitpage(display, { width, height, scale }, errors) {
  const port = await freeport();
  const driver = spawn("WebKitWebDriver", ["--port=" + port], {
    stdio: "ignore", env: { ...process.env, DISPLAY: display, GDK_SCALE: String(Math.max(1, Math.round(scale))),
                            GDK_BACKEND: "x11" } });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, where, body) {
    const r = await fetch(base + where, { method, headers: { "Content-Type": "application/json" },
                                          body: body === undefined ? undefined : JSON.stringify(body),
                                          signal: AbortSignal.timeout(30000) });
    const answer = await r.json();
    if (!r.ok) throw new Error(`${method} ${where}: ${JSON.stringify(answer.value).slice(0, 300)}`);
    return answer.value;
  }
  let session = null;
  for (let i = 0; !session; ++i) {
    try {
      session = (await call("POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } } } })).sessionId;
    } catch (e) {
      if (i > 100) throw e;
      await pause(50);
    }
  }
  const at = (where) => `/session/${session}${where}`;
  let size = { width, height };
  let frame = null;
  const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "issue-webkit-")), "frame.html");
  async function intoframe() {
    await call("POST", at("/frame"), { id: null });
    frame = await call("POST", at("/element"), { using: "css selector", value: "iframe" });
    await call("POST", at("/frame"), { id: frame });
  }
  async function script(fn, arg) {
    const source = "var done = arguments[arguments.length - 1]; try { Promise.resolve((" + fn.toString() +
      ")(arguments[0])).then(function (v) { done({ v: v === undefined ? null : v }); }, function (e) { done({ e: String(e) }); }); } catch (e) { done({ e: String(e) }); }";
    const out = await call("POST", at("/execute/async"), { script: source, args: [arg === undefined ? null : arg] });
    if (out && out.e !== undefined) throw new Error(out.e);
    return out ? out.v : null;
  }
  async function keys(list) {
    await call("POST", at("/actions"), { actions: [{ type: "key", id: "keyboard", actions: list }] });
    await call("DELETE", at("/actions"));
  }
  const code = (k) => WebDriverKeys[k] || k;
  await call("POST", at("/window/rect"), { width: Math.max(width + 80, 900), height: height + 200 });
  // No window manager gives the window the focus: xdotool does.
  spawnSync("xdotool", ["search", "--sync", "--onlyvisible", "--class", "MiniBrowser", "windowfocus"],
            { env: { ...process.env, DISPLAY: display }, timeout: 5000 });
  return {
    goto: async (url) => {
      fs.writeFileSync(wrapper, "<!DOCTYPE html><html><body style=\"margin:0;background:#333\">" +
        `<iframe src="${url}" style="border:0;display:block;width:${size.width}px;height:${size.height}px"></iframe></body></html>`);
      await call("POST", at("/frame"), { id: null });
      await call("POST", at("/url"), { url: "file://" + wrapper });
      await intoframe();
      for (let i = 0; i < 200 && !(await script(() => document.readyState === "complete" && !!document.getElementById("display")).catch(() => false)); ++i) await pause(25);
      await script(() => { window.addEventListener("error", (e) => { (window.__errors = window.__errors || []).push(e.message); }); window.focus(); });
    },
    evaluate: async (fn, arg) => {
      const v = await script(fn, arg);
      const seen = await script(() => { const e = window.__errors || []; window.__errors = []; return e; }).catch(() => []);
      for (const e of seen || []) errors.push(e);
      return v;
    },
    press: (key) => keys([{ type: "keyDown", value: code(key) }, { type: "keyUp", value: code(key) }]),
    chord: (modifier, key) => keys([{ type: "keyDown", value: code(modifier) }, { type: "keyDown", value: code(key) },
                                    { type: "keyUp", value: code(key) }, { type: "keyUp", value: code(modifier) }]),
    // The window's view, the frame at its top left corner.
    screenshot: async (file) => {
      await call("POST", at("/frame"), { id: null });
      const png = await call("GET", at("/screenshot"));
      await call("POST", at("/frame"), { id: frame });
      fs.writeFileSync(file, Buffer.from(png, "base64"));
    },
    resize: async (w, h) => {
      size = { width: w, height: h };
      await call("POST", at("/frame"), { id: null });
      await call("POST", at("/window/rect"), { width: Math.max(w + 80, 900), height: h + 200 });
      await call("POST", at("/execute/sync"), { script: "var f = document.querySelector('iframe'); f.style.width = arguments[0] + 'px'; f.style.height = arguments[1] + 'px';", args: [w, h] });
      await call("POST", at("/frame"), { id: frame });
    },
    close: async () => {
      await call("DELETE", at("")).catch(() => {});
      driver.kill();
      fs.rmSync(path.dirname(wrapper), { recursive: true, force: true });
    },
  };
}

// A page of either engine. `options`: width, height, scale (device pixels a CSS pixel), touch.
// `settings` (for the whole engine): script: false for a browser with JavaScript off, wasm: false
// for one without WebAssembly, simd: false (chromium) for one without WebAssembly SIMD (V8 kept
// from the SSE4.1 instructions its SIMD needs, as on a processor without them).
export async function engine(name, settings = {}) {
  const script = settings.script !== false, wasm = settings.wasm !== false;
  const started = [];
  let firefox = null;
  const errors = [];
  const outside = [];  // requests that left the page's folder (data: URIs are inside the page)

  let x = null;
  async function open({ width = 1024, height = 768, scale = 1, touch = false } = {}) {
    let page, cdp = null;
    if (name === "webkit") {
      if (!x) {
        x = await xvfb();
        started.push(async () => x.stop());
      }
      const w = await webkitpage(x.display, { width, height, scale }, errors);
      started.push(w.close);
      return { engine: name, ...w, click: null, tap: null, touchstart: null, touchmove: null, touchend: null,
               aria: null, offline: null, close: w.close };
    }
    if (name === "chromium") {
      const { chromium } = await import("playwright-core");
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-web-profile-"));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: binary("chromium"), headless: true, viewport: { width, height },
        deviceScaleFactor: scale, isMobile: touch, hasTouch: touch, javaScriptEnabled: script,
        args: [...ChromiumArgs, ...(!wasm ? ["--js-flags=--jitless"] : settings.simd === false ? ["--js-flags=--no-enable-sse4-1"] : [])],  // playwright adds --no-sandbox itself
      });
      started.push(async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); });
      page = context.pages()[0] || (await context.newPage());
      if (touch) cdp = await context.newCDPSession(page);
      page.on("request", (r) => { if (!/^(file|data):/.test(r.url())) outside.push(r.url()); });
    } else {
      if (!firefox) {
        const puppeteer = (await import("puppeteer-core")).default;
        const prefs = {};
        if (!wasm) prefs["javascript.options.wasm"] = false;
        if (!script) prefs["javascript.enabled"] = false;
        firefox = await puppeteer.launch({ browser: "firefox", executablePath: binary("firefox-esr"), headless: true,
                                           extraPrefsFirefox: prefs });
        started.push(() => firefox.close());
      }
      page = await firefox.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch });
      page.on("request", (r) => { if (!/^(file|data):/.test(r.url())) outside.push(r.url()); });
    }
    page.on("pageerror", (e) => errors.push(e.message));
    // A request the page's policy blocks is an error of the page, though no script threw.
    page.on("console", (m) => { if (/Content.Security.Policy/i.test(m.text())) errors.push(m.text()); });
    let size = { width, height, scale, touch };
    const pw = name === "chromium";
    return {
      engine: name,
      goto: (url) => page.goto(url),
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      press: (key) => page.keyboard.press(key),
      chord: async (modifier, key) => {
        if (pw) return page.keyboard.press(modifier + "+" + key);
        await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        await page.keyboard.up(modifier);
      },
      screenshot: (file) => page.screenshot({ path: file }),
      resize: async (w, h) => {
        size = { ...size, width: w, height: h };
        if (pw) await page.setViewportSize({ width: w, height: h });
        else await page.setViewport({ width: w, height: h, deviceScaleFactor: size.scale, isMobile: size.touch, hasTouch: size.touch });
      },
      click: (x, y) => page.mouse.click(x, y),
      tap: (x, y) => page.touchscreen.tap(x, y),
      touchstart: async (x, y) => {
        if (cdp) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
        else await page.touchscreen.touchStart(x, y);
      },
      touchmove: async (x, y) => {
        if (cdp) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
        else await page.touchscreen.touchMove(x, y);
      },
      touchend: async () => {
        if (cdp) await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        else await page.touchscreen.touchEnd();
      },
      // The network cut off or given back (playwright's), for the page kept offline.
      offline: pw ? (on) => page.context().setOffline(on) : null,
      // The accessibility tree as text, where the engine's driver gives it (playwright's).
      aria: pw ? () => page.locator("body").ariaSnapshot() : null,
      close: () => page.close(),
    };
  }

  async function close() {
    for (const stop of started.reverse()) await stop().catch(() => {});
  }
  return { open, close, errors, outside };
}
