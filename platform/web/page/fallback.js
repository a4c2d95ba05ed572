// A browser that cannot run the programs: the screen's room says what is missing and what still
// works, the text as a plain page (issue.html, written at build time from the same
// compiled issue). A browser without JavaScript gets the same words from index.html's noscript.

function canrun() {
  return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
}

// Whether the engine takes WebAssembly SIMD and bulk memory: a module of one function holding a
// v128.const and a memory.fill (the instructions the fills of shapeshow-simd.js are made of),
// validated, never compiled.
var SimdProbe = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 1,
                 10, 32, 1, 30, 0, 253, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26,
                 65, 0, 65, 0, 65, 0, 252, 11, 0, 11];
function haswasmsimd() {
  try {
    return canrun() && WebAssembly.validate(new Uint8Array(SimdProbe));
  } catch (e) {
    return false;
  }
}

function unable(why) {
  state = "unable";
  reader = null;
  demoButton.hidden = true;
  keyBar.hidden = true;
  helpEl.textContent = "";
  screenEl.hidden = true;
  notice.textContent = "";
  notice.classList.add("unable");
  var line = document.createElement("p");
  line.textContent = why + " The reader and the demo are PC programs built as WebAssembly, so " +
      "neither can run in this browser.";
  var still = document.createElement("p");
  still.appendChild(document.createTextNode("The issue's text can still be read: "));
  var link = document.createElement("a");
  link.href = "issue.html";
  link.textContent = "Issue 1 as a plain page";
  still.appendChild(link);
  still.appendChild(document.createTextNode("."));
  notice.appendChild(line);
  notice.appendChild(still);
  notice.hidden = false;
  announce(line.textContent + " " + still.textContent);
}
