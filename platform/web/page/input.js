// Keys, taps and swipes: the keyboard, the key bar, a touch screen and the wheel, each turned into
// the key the program running would get; touch mode, and resizes.

// The key bar's keys for the reader, from the table: each its label, its name for screen
// readers, and what it does as its tooltip.
(function () {
  var before = keyBar.firstChild;
  readerKeys.forEach(function (k) {
    var button = document.createElement("button");
    button.type = "button";
    button.setAttribute("data-key", k.word.toString(16));
    button.setAttribute("data-in", "reader");
    button.textContent = k.label;
    if (k.label !== k.name) button.setAttribute("aria-label", k.name);
    var does = [];
    if (k.action.menu) does.push("contents: " + k.action.menu);
    if (k.action.section) does.push("section: " + k.action.section);
    button.title = does.join("; ");
    keyBar.insertBefore(button, before);
  });
  helpEl.textContent = readerHelp;
  demoButton.hidden = false;  // a page without script has no demo to offer
})();

document.addEventListener("keydown", function (e) {
  if (e.metaKey) return;
  // Enter and Space on a focused button press that button (the browser clicks it).
  if ((e.key === "Enter" || e.key === " ") && e.target && e.target.closest &&
      e.target.closest("button")) return;
  if (state === "demo") {
    // Tab moves the focus as anywhere on the page, to the demo's keys and the footer.
    if (!demo || !demo.heap || (e.key === "Tab" && !e.ctrlKey && !e.altKey)) return;
    e.preventDefault();
    if (isbreak(e)) pressbreak();
    else {
      var word = biosword(e);
      if (word >= 0) pushentry(word);
    }
    return;
  }
  if (e.ctrlKey || e.altKey) return;
  if (state === "ended") {
    if (e.key === "Enter") {
      e.preventDefault();
      startreader();
    } else if (e.key === "d" || e.key === "D") {
      startdemo();
    }
    return;
  }
  if (state !== "reader") return;
  if (e.key === "d" || e.key === "D") {
    e.preventDefault();
    startdemo();
    return;
  }
  var key = biosword(e);
  if (key < 0) return;
  // Only the reader's own keys are kept from the browser (arrows and pages would scroll).
  if (readerKeys.some(function (k) { return k.word === key; })) e.preventDefault();
  readerkey(key);
});

// A key of the key bar, a swipe or a tap, as the same key pressed on the PC's keyboard.
function presskey(word) {
  if (state === "demo") {
    if (!demo || !demo.heap) return;
    if (word === "break") pressbreak();
    else pushentry(word);
  } else if (state === "ended") {
    if (word === KeyEnter) startreader();
  } else if (state === "reader" && word !== "break") {
    readerkey(word);
  }
}

// The key bar shows the reader's keys, or the demo's while it runs.
function showkeys() {
  var keys = keyBar.querySelectorAll("button");
  var set = state === "demo" ? "demo" : "reader";
  for (var i = 0; i < keys.length; ++i) keys[i].hidden = keys[i].getAttribute("data-in") !== set;
}

var touchHelp = "Tap a line to choose it, tap it again to open it; swipe up or down to turn pages.";

var touching = false;
function showtouch() {
  if (touching) return;
  touching = true;
  document.body.classList.add("touch");
  if (state === "unable") return;
  keyBar.hidden = false;
  helpEl.textContent = state === "demo" ? demohelp() : touchHelp;
  refit();
}

// A key acts when it goes down, as on the keyboard, and takes no focus from the screen; a
// click without a pointer is Enter or Space on a key reached by Tab.
// Held down, the reader's moving keys repeat as the keyboard's do, each press once the reader
// has shown the last.
function keybarkey(e) {
  var button = e.target.closest ? e.target.closest("button") : null;
  if (!button) return 0;
  // A key's BIOS word in hexadecimal, or "space" (the demo's Next stage), or "break".
  var key = button.getAttribute("data-key");
  var word = key === "break" ? key : key === "space" ? KeySpace : parseInt(key, 16);
  presskey(word);
  return word;
}
var repeating = 0;
function stoprepeat() {
  clearTimeout(repeating);
  repeating = 0;
}
keyBar.addEventListener("pointerdown", function (e) {
  e.preventDefault();
  if (!e.isPrimary || e.button !== 0) return;
  stoprepeat();
  var word = keybarkey(e);
  if ([KeyUp, KeyDown, KeyPgUp, KeyPgDn].indexOf(word) < 0) return;
  var again = function () {
    if (state === "reader" && reader && reader.waiter) readerkey(word);
    repeating = setTimeout(again, 60);
  };
  repeating = setTimeout(again, 400);
});
keyBar.addEventListener("pointerup", stoprepeat);
keyBar.addEventListener("pointercancel", stoprepeat);
keyBar.addEventListener("pointerout", stoprepeat);
keyBar.addEventListener("click", function (e) {
  if (e.detail === 0) keybarkey(e);
});

function rowat(y) {
  var top = screenEl.getBoundingClientRect().top;
  var height = placed ? placed.h / placed.dpr : 0;
  if (!shownRows || y < top || y >= top + height) return -1;
  return Math.floor((y - top) / height * shownRows);
}

// On the front screen a tap on a menu line moves the highlight to it, and a tap on the
// highlighted line opens it: the Up, Down and Enter keys that would do the same, worked out
// when the reader takes the tap, queued as keys are until then.
function tap(y) {
  if (state === "demo") {
    presskey(KeySpace);
  } else if (state === "ended") {
    startreader();
  } else if (state === "reader") {
    var row = rowat(y);
    if (row >= 0) readerkey({ row: row });
  }
}

// A swipe up is PgDn and a swipe down PgUp, as pages move under a finger; a short touch is a
// tap; anything longer or wider selects text as the browser does.
var press = null;
display.addEventListener("pointerdown", function (e) {
  press = e.isPrimary ? { x: e.clientX, y: e.clientY, t: performance.now(), type: e.pointerType } : null;
  // The first touch where the page did not know of a touch screen brings the key bar, which
  // moves the screen under the finger: it is not taken as a tap.
  if (e.pointerType === "touch" && !touching) {
    showtouch();
    press = null;
  }
});
display.addEventListener("pointercancel", function () { press = null; });
display.addEventListener("pointerup", function (e) {
  var from = press;
  press = null;
  if (!from || !e.isPrimary) return;
  var dx = e.clientX - from.x;
  var dy = e.clientY - from.y;
  var swipe = Math.max(30, display.clientHeight * 0.05);
  if (from.type !== "mouse" && Math.abs(dy) >= swipe && Math.abs(dy) > 2 * Math.abs(dx)) {
    presskey(state === "demo" ? KeySpace : dy < 0 ? KeyPgDn : KeyPgUp);
  } else if (Math.abs(dx) <= 10 && Math.abs(dy) <= 10 && performance.now() - from.t < 600) {
    tap(e.clientY);
  }
});

// The wheel moves through a page three rows a notch, as a browser scrolls.
display.addEventListener("wheel", function (e) {
  if (state !== "reader" || !e.deltaY) return;
  e.preventDefault();
  if (reader && reader.at && reader.at.viewing) readerkey({ wheel: e.deltaY > 0 ? 1 : -1 });
}, { passive: false });

demoButton.addEventListener("click", function () {
  demoButton.blur();
  startdemo();
});
// A resize fits the screen to the room at once, and chooses the rows again once it has
// settled.
var settling = 0;
var roomseen = "";
function resized() {
  // Observing starts with the room as it is: the screen was fitted to it as it was painted.
  var room = roomwidth() + "x" + roomheight() + "@" + (window.devicePixelRatio || 1);
  if (room === roomseen) return;
  var first = !roomseen;
  roomseen = room;
  if (first && placed && fitted()) return;
  steadyfooter();
  refit();
  clearTimeout(settling);
  settling = setTimeout(rechoose, 100);
}
if (window.ResizeObserver) new ResizeObserver(resized).observe(display);
else window.addEventListener("resize", resized);
if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia("(pointer: coarse)").matches)) {
  showtouch();
}
showkeys();
