// The page in a browser that cannot run the programs, in one engine:
//
//   node fallback_test.mjs chromium|firefox WEB_BUILD_DIR HOST_ISSUEVIEW
//
// Without WebAssembly (Chromium's --jitless, Firefox's javascript.options.wasm) and without
// JavaScript, the screen's room itself says what is missing and offers the text as a
// plain page, with no script error and no demo button that would do nothing. The plain page holds
// the magazine's name as its one h1 and every section of the compiled issue under its title, in
// the order of the contents. Screenshots are kept in WEB_BUILD_DIR.
import { spawnSync } from "node:child_process";
import path from "node:path";
import { engine } from "./browser.mjs";
import { verdict } from "./verdict.mjs";
import { count, readpng } from "./scan.mjs";

const [enginename, webdir, issueview] = process.argv.slice(2);
const pageurl = "file://" + path.resolve(webdir, "index.html");
const summary = JSON.parse(spawnSync(path.join(path.dirname(issueview), "issuec"),
  ["--summary", path.join(process.env.SOURCE_DIR, "reader/issue")], { encoding: "utf8" }).stdout || "null");
const { check, until, finish } = verdict(enginename);

// What the screen's room shows: the notice of a browser that cannot run the programs.
const told = (page) => page.evaluate(() => {
  const room = document.getElementById("display").getBoundingClientRect();
  const seen = (e) => !!e && !e.closest("[hidden]") && e.getBoundingClientRect().width > 0;
  const n = Array.from(document.querySelectorAll(".unable")).find(seen);
  if (!n) return null;
  const b = n.getBoundingClientRect();
  const link = n.querySelector("a");
  return {
    text: n.textContent.replace(/\s+/g, " ").trim(),
    link: link && link.getAttribute("href"),
    inside: b.left >= room.left && b.right <= room.right && b.top >= room.top && b.bottom <= room.bottom,
    demo: seen(document.getElementById("rundemo")),
    h1: Array.from(document.querySelectorAll("h1"), (h) => h.textContent),
  };
});

for (const [what, settings, missing] of [["nowasm", { wasm: false }, /no WebAssembly/],
                                         ["noscript", { script: false }, /JavaScript is off/]]) {
  const browser = await engine(enginename, settings);
  try {
    for (const [width, height, scale] of [[1366, 768, 1], [390, 844, 3]]) {
      const page = await browser.open({ width, height, scale, touch: scale > 1 });
      await page.goto(pageurl);
      let seen = null;
      try {
        seen = await until(() => told(page), "the notice");
      } catch (e) {
        check(false, `${what} at ${width}x${height}: ${e.message}`);
        continue;
      }
      check(missing.test(seen.text) && /plain page/.test(seen.text) && seen.link === "issue.html",
            `${what} at ${width}x${height}: says what is missing and offers the plain page: ${JSON.stringify(seen)}`);
      check(seen.inside, `${what} at ${width}x${height}: the notice lies inside the screen's room`);
      check(!seen.demo, `${what} at ${width}x${height}: no demo button`);
      check(seen.h1.length === 1 && /Segment:Offset/i.test(seen.h1[0]), `${what}: one h1, the magazine's name: ${seen.h1}`);
      const file = path.join(webdir, `${enginename}-fallback-${what}-${width}x${height}.png`);
      await page.screenshot(file);
      check(count(readpng(file), 0x0000aa) > 2000, `${what} at ${width}x${height}: the notice in the screen's blue`);
      await page.close();
    }
    // The plain page, as the link opens it.
    const page = await browser.open({ width: 1024, height: 768 });
    await page.goto("file://" + path.resolve(webdir, "issue.html"));
    const plain = await until(() => page.evaluate(() => ({
      h1: Array.from(document.querySelectorAll("h1"), (h) => h.textContent),
      titles: Array.from(document.querySelectorAll("section h2"), (h) => h.textContent),
      links: Array.from(document.querySelectorAll("nav a"), (a) => document.querySelector(a.getAttribute("href")) !== null),
      text: document.body.textContent.length,
    })), "the plain page");
    check(plain.h1.length === 1 && /SEGMENT:OFFSET/.test(plain.h1[0]), "the plain page's one h1: " + plain.h1);
    check(summary && JSON.stringify(plain.titles) === JSON.stringify(summary.sections.map((s) => s.title)),
          "the plain page's sections are the issue's: " + plain.titles.join(" | "));
    check(plain.links.length === plain.titles.length && plain.links.every((l) => l), "every contents link leads to its section");
    check(plain.text > 40000, `the plain page holds the issue's text (${plain.text} characters)`);
    await page.screenshot(path.join(webdir, `${enginename}-fallback-${what}-plain.png`));
    await page.close();
  } finally {
    await browser.close();
  }
  check(browser.errors.length === 0, `${what}: no script errors: ` + browser.errors.join("; "));
  check(browser.outside.length === 0, `${what}: nothing fetched from outside the folder: ` + browser.outside.join(" "));
}
finish("fallbacks");
