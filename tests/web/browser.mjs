// The two engines the web tests drive, behind one small set of calls: Debian's chromium through
// playwright-core, Debian's firefox-esr through puppeteer-core over WebDriver BiDi. Each open()
// gives a fresh page at the size asked for; close() ends everything that was started.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const binary = (name) => spawnSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).stdout.trim();

const ChromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync"];

// A page of either engine. `options`: width, height, scale (device pixels a CSS pixel), touch.
// `settings` (for the whole engine): script: false for a browser with JavaScript off, wasm: false
// for one without WebAssembly.
export async function engine(name, settings = {}) {
  const script = settings.script !== false, wasm = settings.wasm !== false;
  const started = [];
  let firefox = null;
  const errors = [];
  const outside = [];  // requests that left the page's folder (data: URIs are inside the page)

  async function open({ width = 1024, height = 768, scale = 1, touch = false } = {}) {
    let page, cdp = null;
    if (name === "chromium") {
      const { chromium } = await import("playwright-core");
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "issue-web-profile-"));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: binary("chromium"), headless: true, viewport: { width, height },
        deviceScaleFactor: scale, isMobile: touch, hasTouch: touch, javaScriptEnabled: script,
        args: wasm ? ChromiumArgs : [...ChromiumArgs, "--js-flags=--jitless"],  // playwright adds --no-sandbox itself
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
