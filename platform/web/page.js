// The page around the two programs: the reader's text screen as rows of cells, the demo's
// window on a canvas through the VGA palette, both fitted to the window whatever its size, and
// the keyboard of both as BIOS key words, with a key bar, taps and swipes standing in for the
// keyboard on a touch screen.
//
// Each program is a module of its own, started fresh for every run, so its static state starts as
// on a PC. The reader ends by returning from main (the page's async call of main resolves), the
// demo through exit() (onExit). While the demo runs, the reader stays suspended in its key read
// and gets no keys; the demo's end shows the reader's screen again.
// Plain ES2015: no destructuring, spread or optional chaining (see platform/web/README.md).
(function () {
  "use strict";

  var display = document.getElementById("display");
  var textEl = document.getElementById("text");
  var canvas = document.getElementById("vga");
  var notice = document.getElementById("notice");
  var statusEl = document.getElementById("status");
  var demoButton = document.getElementById("rundemo");
  var keyBar = document.getElementById("keys");
  var helpEl = document.getElementById("help");
  var mirror = document.getElementById("mirror");

  var MinRows = 25;
  var MaxRows = 50;
  // The text mode's 720x400 and mode 13h's 320x200 both fill a 4:3 tube: the height of a pixel
  // over its width.
  var TextPixel = (720 / 400) / (4 / 3);
  var VgaPixel = (320 / 200) / (4 / 3);
  var CellWidth = 9;
  var CellHeight = 16;

  // ---- BIOS key words ---------------------------------------------------------------------------

  // Scan codes of the PC keyboard by the key's position (KeyboardEvent.code).
  var scanByCode = {
    Escape: 0x01, Minus: 0x0c, Equal: 0x0d, Backspace: 0x0e, Tab: 0x0f, BracketLeft: 0x1a,
    BracketRight: 0x1b, Enter: 0x1c, NumpadEnter: 0x1c, Semicolon: 0x27, Quote: 0x28,
    Backquote: 0x29, Backslash: 0x2b, Comma: 0x33, Period: 0x34, Slash: 0x35, Space: 0x39,
    NumpadMultiply: 0x37, NumpadSubtract: 0x4a, NumpadAdd: 0x4e, NumpadDivide: 0x35,
    Numpad7: 0x47, Numpad8: 0x48, Numpad9: 0x49, Numpad4: 0x4b, Numpad5: 0x4c, Numpad6: 0x4d,
    Numpad1: 0x4f, Numpad2: 0x50, Numpad3: 0x51, Numpad0: 0x52, NumpadDecimal: 0x53
  };
  (function () {
    var rows = [["QWERTYUIOP", 0x10], ["ASDFGHJKL", 0x1e], ["ZXCVBNM", 0x2c]];
    for (var r = 0; r < rows.length; ++r) {
      for (var i = 0; i < rows[r][0].length; ++i) scanByCode["Key" + rows[r][0][i]] = rows[r][1] + i;
    }
    for (var d = 1; d <= 10; ++d) scanByCode["Digit" + (d % 10)] = 1 + d;
  })();

  // Keys whose BIOS entry has character code 0, by what the key does (KeyboardEvent.key), so the
  // keypad's arrows with Num Lock off are arrows and its digits with Num Lock on are digits.
  var extendedByKey = {
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d, End: 0x4f,
    ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53, F11: 0x85, F12: 0x86
  };
  for (var f = 1; f <= 10; ++f) extendedByKey["F" + f] = 0x3a + f;

  var asciiByKey = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

  // The key word the BIOS keyboard read would return for this key press, or -1 for a key that
  // leaves no entry (Shift, Ctrl, Alt and the like on their own).
  function biosword(e) {
    if (extendedByKey.hasOwnProperty(e.key)) return extendedByKey[e.key] << 8;
    var scan = scanByCode.hasOwnProperty(e.code) ? scanByCode[e.code] : 0;
    var ascii = -1;
    if (asciiByKey.hasOwnProperty(e.key)) ascii = asciiByKey[e.key];
    else if (e.key.length === 1 && e.key.charCodeAt(0) < 128) ascii = e.key.charCodeAt(0);
    if (ascii < 0) return scan ? scan << 8 : -1;
    if (e.altKey) ascii = 0;
    else if (e.ctrlKey && /^[a-zA-Z]$/.test(e.key)) ascii = e.key.toUpperCase().charCodeAt(0) - 64;
    return (scan << 8) | ascii;
  }

  function isbreak(e) {
    return e.key === "Cancel" || (e.code === "Pause" && e.ctrlKey);
  }

  // ---- The text screen --------------------------------------------------------------------------

  var glyphs = Cp437Glyphs.map(function (c) { return String.fromCharCode(c); });
  var cellClass = [];
  (function () {
    var css = "";
    for (var c = 0; c < 16; ++c) {
      css += "#text .f" + c + "{color:" + TextColours[c] + "}";
      if (c < 8) css += "#text .b" + c + "{background:" + TextColours[c] + "}";
    }
    var style = document.createElement("style");
    style.textContent = css;
    document.head.appendChild(style);
    for (var a = 0; a < 256; ++a) {
      cellClass.push("f" + (a & 15) + " b" + ((a >> 4) & 7) + (a & 0x80 ? " k" : ""));
    }
  })();

  var lines = [];    // the screen's rows, each a run of spans of one attribute
  var shown = null;  // the bytes on the page now, to send only what changed
  var shownRows = 0;

  // The scale that shows a picture of width x height pixels, each pixel `tall` times as high as
  // it is wide, whole inside the display's room: CSS pixels per picture pixel across and down.
  // Where a whole number of device pixels across (and down, when it comes within 5 %) keeps the
  // pixel's shape within a tenth and still fills nine tenths of the room in the limiting
  // direction, that is taken, so that the pixels come out sharp and even. A band of `band` rows
  // (a text row) always spans whole device pixels, so that no seam shows between two bands.
  function fit(width, height, tall, band) {
    var dpr = window.devicePixelRatio || 1;
    var roomx = Math.max(display.clientWidth, 1) * dpr;
    var roomy = Math.max(display.clientHeight, 1) * dpr;
    var s = Math.min(roomx / width, roomy / (height * tall));
    var sx = s;
    var sy = s * tall;
    var ix = Math.min(Math.round(s), Math.floor(roomx / width));
    if (ix >= 1) {
      var iy = Math.min(ix * tall, roomy / height);
      var round = Math.round(iy);
      if (round >= 1 && Math.abs(round - iy) <= 0.05 * iy && round * height <= roomy) iy = round;
      var shape = iy / ix / tall;
      var filled = Math.max(ix * width / roomx, iy * height / roomy);
      if (shape >= 0.9 && shape <= 1.1 && filled >= 0.9) {
        sx = ix;
        sy = iy;
      }
    }
    if (band) sy = Math.max(Math.floor(sy * band), 1) / band;
    // Placed on whole device pixels, in the middle of the room.
    return {
      x: sx / dpr, y: sy / dpr,
      left: Math.max(Math.floor((roomx - sx * width) / 2 + 1e-6), 0) / dpr,
      top: Math.max(Math.floor((roomy - sy * height) / 2 + 1e-6), 0) / dpr
    };
  }

  // The rows the reader gets, chosen once per start: as many as the room holds at the full width,
  // from 25 to 50.
  function chooserows() {
    var across = display.clientWidth / (80 * CellWidth);
    var rows = Math.floor(display.clientHeight / (across * CellHeight * TextPixel));
    return Math.max(MinRows, Math.min(MaxRows, rows));
  }

  function fittext() {
    if (!shownRows) return;
    var f = fit(80 * CellWidth, shownRows * CellHeight, TextPixel, CellHeight);
    // Layout keeps lengths in 64ths of a CSS pixel: the row (one em) is made such a length, and
    // the stretch and the place go into the transform, which layout does not round, so that
    // every row ends on the device pixel that fit() chose.
    var em = Math.max(Math.round(CellHeight * f.x * 64), 1) / 64;
    textEl.style.fontSize = em + "px";
    textEl.style.transform = "translate(" + f.left + "px, " + f.top + "px) scaleY(" +
        (CellHeight * f.y / em) + ")";
  }

  function fitcanvas() {
    var f = fit(320, 200, VgaPixel, 0);
    canvas.style.width = (320 * f.x) + "px";
    canvas.style.height = (200 * f.y) + "px";
    canvas.style.left = f.left + "px";
    canvas.style.top = f.top + "px";
  }

  function refit() {
    fittext();
    fitcanvas();
  }

  function buildscreen(rows) {
    shownRows = rows;
    fittext();  // while the screen is empty, so that measuring the room is cheap
    textEl.textContent = "";
    mirror.textContent = "";
    lines = [];
    for (var r = 0; r < rows; ++r) {
      lines.push(textEl.appendChild(document.createElement("div")));
      mirror.appendChild(document.createElement("div"));
    }
    shown = new Uint8Array(rows * 160);
    shown.fill(0xff);
  }

  // A changed row is drawn again whole, one span for each run of cells in one attribute: a few
  // elements a row for the page to lay out, where a span a cell would be 80.
  function showtext(cells, rows) {
    if (rows !== shownRows) buildscreen(rows);
    for (var r = 0; r < rows; ++r) {
      var changed = false;
      for (var i = r * 160; i < (r + 1) * 160; ++i) {
        if (cells[i] !== shown[i]) {
          changed = true;
          shown[i] = cells[i];
        }
      }
      if (changed) drawrow(r);
    }
  }

  function drawrow(row) {
    var line = lines[row];
    line.textContent = "";
    for (var c = 0; c < 80;) {
      var attr = shown[row * 160 + 2 * c + 1];
      var text = "";
      for (; c < 80 && shown[row * 160 + 2 * c + 1] === attr; ++c) text += glyphs[shown[row * 160 + 2 * c]];
      var span = document.createElement("span");
      span.className = cellClass[attr];
      span.textContent = text;
      line.appendChild(span);
    }
    mirrorrow(row);
  }

  function rowtext(row) {
    var line = "";
    for (var c = 0; c < 80; ++c) line += glyphs[shown[row * 160 + 2 * c]];
    return line;
  }

  function screentext() {
    var lines = [];
    for (var r = 0; r < shownRows; ++r) lines.push(rowtext(r));
    return lines;
  }

  // The mirror holds the screen's rows as plain lines for screen readers (the cells, one span a
  // character, would be read letter by letter): line graphics left out, the highlighted menu
  // line said to be so. A changed row is announced, politely.
  function mirrorrow(row) {
    var text = rowtext(row).replace(/[\u2500-\u259f\u00a0]+/g, " ").trim();
    if (text && menu.highlight >= 0 && rowis(row, menu.highlight)) text = "highlighted: " + text;
    if (mirror.children[row].textContent !== text) mirror.children[row].textContent = text;
  }

  // ---- The reader -------------------------------------------------------------------------------

  var state = "starting";  // "reader", "ended", "demo"
  var reader = null;       // the running reader's key queue and waiter
  var firstScreenMs = -1;
  var firstKeyWaitMs = -1;
  var fontMs = -1;
  var menu = { first: -1, entries: 0, bar: -1, highlight: -1 };

  function say(text) { statusEl.textContent = text; }

  // The first screen is up once the reader waits for its first key and the face is ready.
  function firstscreen() {
    if (firstScreenMs < 0 && firstKeyWaitMs >= 0 && fontMs >= 0) {
      firstScreenMs = Math.max(firstKeyWaitMs, fontMs);
    }
  }
  if (document.fonts && document.fonts.load) {
    document.fonts.load("16px \"Issue Cells\"").then(function () {
      fontMs = performance.now();
      firstscreen();
    }, function () {
      fontMs = performance.now();
      firstscreen();
    });
  } else {
    fontMs = 0;
  }

  function startreader() {
    notice.hidden = true;
    var rows = chooserows();
    var run = { queue: [], waiter: null };
    reader = run;
    state = "reader";
    menu.first = -1;
    IssueView({
      page: {
        screenrows: function () { return rows; },
        menu: function (entries, bar, highlight) {
          menu.entries = entries;
          menu.bar = bar;
          menu.highlight = highlight;
        },
        showtext: showtext,
        readkey: function () {
          if (firstKeyWaitMs < 0) {
            firstKeyWaitMs = performance.now();
            firstscreen();
          }
          // The first key wait shows the front screen, its first entry highlighted.
          if (menu.first < 0) menu.first = highlightedrow(0, shownRows);
          return new Promise(function (resolve) {
            if (run.queue.length) resolve(run.queue.shift());
            else run.waiter = resolve;
          });
        }
      },
      print: function () {},
      printErr: function (text) { console.error(text); }
    }).then(function (module) {
      return module.ccall("main", "number", [], [], { async: true });
    }).then(function (status) {
      if (reader === run) reader = null;
      readerended(status);
    });
  }

  function rowis(row, attribute) {
    for (var c = 1; c < 160; c += 2) {
      if (shown[row * 160 + c] !== attribute) return false;
    }
    return true;
  }

  function highlightedrow(from, to) {
    for (var r = from; r < to; ++r) {
      if (rowis(r, menu.highlight)) return r;
    }
    return -1;
  }

  // The highlighted menu row when the front screen is up, or -1 (a page of the issue is shown):
  // the menu's rows are all in the bar's colours but for the highlighted one.
  function menushown() {
    if (menu.first < 0 || state !== "reader") return -1;
    var lit = -1;
    for (var r = menu.first; r < menu.first + menu.entries; ++r) {
      if (rowis(r, menu.highlight) && lit < 0) lit = r;
      else if (!rowis(r, menu.bar)) return -1;
    }
    return lit;
  }

  function readerkey(word) {
    if (!reader) return;
    if (reader.waiter) {
      var resolve = reader.waiter;
      reader.waiter = null;
      resolve(word);
    } else if (reader.queue.length < 15) {
      reader.queue.push(word);
    }
  }

  function readerended(status) {
    if (state === "reader") state = "ended";
    notice.textContent = "issueview has ended (exit status " + status + "). " +
        "Press Enter, or click or tap here, to start it again.";
    if (state === "ended") notice.hidden = false;
  }

  // ---- The demo ---------------------------------------------------------------------------------

  var demo = null;  // the running demo's memory and addresses

  function demoheap32(offset) {
    return new Uint32Array(demo.heap.buffer, demo.keys + offset, 1);
  }

  function pushentry(word) {
    var head = demoheap32(32);
    var tail = demoheap32(36);
    if (tail[0] - head[0] >= 15) return;  // a full buffer drops the key, as the BIOS does
    new Uint16Array(demo.heap.buffer, demo.keys, 16)[tail[0] % 16] = word;
    tail[0] = tail[0] + 1;
    if (demo.keywaiter) {
      var resolve = demo.keywaiter;
      demo.keywaiter = null;
      resolve();
    }
  }

  function pressbreak() {
    if (!demo.heap[demo.keys + 40]) return;  // no handler installed
    demo.heap[demo.breakflag] = 1;
    pushentry(0);
  }

  function counters() {
    if (!demo || !demo.heap) return null;
    var c = new Uint32Array(demo.heap.buffer, demo.counters, 3);
    return { emptytests: c[0], entriesread: c[1], keytests: c[2], frames: demo.frames,
             held: demo.held };
  }

  function paint() {
    if (!demo || !demo.graphics) return;
    var pixels = demo.heap.subarray(demo.window, demo.window + 64000);
    var out = demo.pixels;
    var lut = demo.lut;
    for (var i = 0; i < 64000; ++i) out[i] = lut[pixels[i]];
    demo.context.putImageData(demo.image, 0, 0);
    demo.frames += 1;
    demo.painting = requestAnimationFrame(paint);
  }

  // The MessageChannel gives the program its next slice as soon as the page has had its turn,
  // without the clamping of setTimeout.
  var channel = new MessageChannel();
  var resumers = [];
  channel.port1.onmessage = function () {
    var resume = resumers.shift();
    if (resume) resume();
  };

  function startdemo() {
    if (state === "demo") return;
    var returnto = state;
    state = "demo";
    notice.hidden = true;
    say("");
    showkeys();
    var run = {
      heap: null, keys: 0, breakflag: 0, counters: 0, window: 0, graphics: false,
      keywaiter: null, frames: 0, painting: 0, context: canvas.getContext("2d"),
      image: null, pixels: null, lut: new Uint32Array(256), echo: "", held: false
    };
    run.image = run.context.createImageData(320, 200);
    run.pixels = new Uint32Array(run.image.data.buffer);
    demo = run;
    ShapeShow({
      page: {
        attach: function (heap, keys, breakflag, counts) {
          run.heap = heap;
          run.keys = keys;
          run.breakflag = breakflag;
          run.counters = counts;
          var hold = /(?:^#|&)hold=(\d+)/.exec(location.hash);
          return hold ? Number(hold[1]) : 0;
        },
        graphics: function (heap, window, palette) {
          for (var c = 0; c < 256; ++c) {
            var p = palette + 3 * c;
            run.lut[c] = 0xff000000 | (heap[p + 2] << 16) | (heap[p + 1] << 8) | heap[p];
          }
          run.window = window;
          run.graphics = true;
          textEl.hidden = true;
          fitcanvas();
          canvas.hidden = false;
          cancelAnimationFrame(run.painting);
          run.painting = requestAnimationFrame(paint);
        },
        text: function () {
          run.graphics = false;
          cancelAnimationFrame(run.painting);
          canvas.hidden = true;
          textEl.hidden = false;
        },
        echo: function (text) { run.echo += text; },
        pause: function () {
          return new Promise(function (resolve) {
            resumers.push(resolve);
            channel.port2.postMessage(0);
          });
        },
        hold: function () {
          cancelAnimationFrame(run.painting);
          paint();
          run.held = true;
          return new Promise(function (resolve) {
            run.keywaiter = function () {
              run.held = false;
              resolve();
            };
          });
        },
        keyarrives: function () {
          return new Promise(function (resolve) { run.keywaiter = resolve; });
        }
      },
      onExit: function (status) {
        run.graphics = false;
        cancelAnimationFrame(run.painting);
        if (demo === run) demo = null;
        canvas.hidden = true;
        textEl.hidden = false;
        state = returnto;
        if (status === 255) say("shapeshow: " + run.echo.trim() + " Ctrl+Break ended it (exit status 255).");
        else say("shapeshow ended (exit status " + status + ").");
        if (state === "ended") notice.hidden = false;
        showkeys();
        // Keys go to the reader again, and a key still held (the Space that ended the last
        // stage) has no button under it to press.
        textEl.focus({ preventScroll: true });
      },
      print: function () {},
      printErr: function (text) { console.error(text); }
    });
  }

  // ---- Keys, taps and swipes ------------------------------------------------------------------

  var KeyEsc = 0x011b, KeyEnter = 0x1c0d, KeyUp = 0x4800, KeyDown = 0x5000, KeyPgUp = 0x4900,
      KeyPgDn = 0x5100, KeySpace = 0x3920;
  var readerKeys = [KeyEsc, KeyEnter, KeyUp, KeyDown, KeyPgUp, KeyPgDn];

  document.addEventListener("keydown", function (e) {
    if (e.metaKey) return;
    if (state === "demo") {
      if (!demo || !demo.heap) return;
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
    if (readerKeys.indexOf(key) >= 0) e.preventDefault();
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

  var touching = false;
  function showtouch() {
    if (touching) return;
    touching = true;
    document.body.classList.add("touch");
    keyBar.hidden = false;
    helpEl.textContent = "Tap a line to choose it, tap it again to open it; swipe up or down to turn pages.";
    refit();
  }

  // A key acts when it goes down, as on the keyboard, and takes no focus from the screen; a
  // click without a pointer is Enter or Space on a key reached by Tab.
  // Held down, the reader's moving keys repeat as the keyboard's do, each press once the reader
  // has shown the last.
  function keybarkey(e) {
    var button = e.target.closest ? e.target.closest("button") : null;
    if (!button) return 0;
    var key = button.getAttribute("data-key");
    var word = key === "break" ? key : parseInt(key, 16);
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
    var box = textEl.getBoundingClientRect();
    if (!shownRows || y < box.top || y >= box.bottom) return -1;
    return Math.floor((y - box.top) / box.height * shownRows);
  }

  // On the front screen a tap on a menu line moves the highlight to it, and a tap on the
  // highlighted line opens it: the Up, Down and Enter keys that would do the same.
  function tap(y) {
    if (state === "demo") {
      presskey(KeySpace);
    } else if (state === "ended") {
      startreader();
    } else if (state === "reader" && reader && reader.waiter) {
      var lit = menushown();
      var row = rowat(y);
      if (lit < 0 || row < menu.first || row >= menu.first + menu.entries) return;
      if (row === lit) readerkey(KeyEnter);
      for (var n = Math.abs(row - lit); n > 0; --n) readerkey(row < lit ? KeyUp : KeyDown);
    }
  }

  // A swipe up is PgDn and a swipe down PgUp, as pages move under a finger; a short touch is a
  // tap; anything longer or wider selects text as the browser does.
  var press = null;
  display.addEventListener("pointerdown", function (e) {
    press = e.isPrimary ? { x: e.clientX, y: e.clientY, t: performance.now(), type: e.pointerType } : null;
    if (e.pointerType === "touch") showtouch();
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
    if (!reader || !reader.waiter || menushown() >= 0) return;
    for (var n = 0; n < 3; ++n) readerkey(e.deltaY > 0 ? KeyDown : KeyUp);
  }, { passive: false });

  demoButton.addEventListener("click", function () {
    demoButton.blur();
    startdemo();
  });
  if (window.ResizeObserver) new ResizeObserver(refit).observe(display);
  else window.addEventListener("resize", refit);
  if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia("(pointer: coarse)").matches)) {
    showtouch();
  }
  showkeys();

  // exit() ends a module by throwing its ExitStatus, after onExit has run. When the program ends
  // on a resumed key read, that throw surfaces as a rejected promise: it is the normal end.
  window.addEventListener("unhandledrejection", function (e) {
    if (e.reason && e.reason.name === "ExitStatus") e.preventDefault();
  });

  // For the tests and the measurements in tests/web: read-only views of what the page shows.
  window.issuePage = {
    state: function () { return state; },
    screentext: screentext,
    rows: function () { return shownRows; },
    attributes: function (row) {
      var out = [];
      for (var c = 0; c < 80; ++c) out.push(shown[row * 160 + 2 * c + 1]);
      return out;
    },
    firstScreenMs: function () { return firstScreenMs; },
    demoCounters: counters,
    startDemo: startdemo
  };

  startreader();
})();
