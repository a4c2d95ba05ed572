// A browser that cannot run the programs: the screen's room says what is missing and what still
// works, the text as a plain page (issue.html, written at build time from the same
// compiled issue). A browser without JavaScript gets the same words from index.html's noscript.

function canrun() {
  return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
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
