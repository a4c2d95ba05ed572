// The page around the two programs: the reader's text screen as rows of cells, the demo's
// window on a canvas through the VGA palette, and the keyboard of both as BIOS key words.
//
// Each program is a module of its own, started fresh for every run, so its static state starts as
// on a PC. The reader ends by returning from main (the page's async call of main resolves), the
// demo through exit() (onExit). While the demo runs, the reader stays suspended in its key read
// and gets no keys; the demo's end shows the reader's screen again.
// Plain ES2015: no destructuring, spread or optional chaining (see platform/web/README.md).
(function () {
  "use strict";

  var textEl = document.getElementById("text");
  var canvas = document.getElementById("vga");
  var notice = document.getElementById("notice");
  var statusEl = document.getElementById("status");
  var demoButton = document.getElementById("rundemo");

  var BarHeight = 48;  // the footer, kept free below the screen
  var MinRows = 25;
  var MaxRows = 50;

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

  var spans = [];    // spans[row * 80 + column]
  var shown = null;  // the bytes on the page now, to send only what changed
  var shownRows = 0;

  // The rows the reader gets, chosen once per start from the room on the page, and a font size
  // that fits 80 columns by that many rows.
  function chooserows() {
    var width = window.innerWidth;
    var height = Math.max(window.innerHeight - BarHeight, 100);
    var size = Math.min(18, width / 80 / 0.6);
    var rows = Math.floor(height / (size * 1.17));
    rows = Math.max(MinRows, Math.min(MaxRows, rows));
    size = Math.min(size, height / rows / 1.17);
    textEl.style.fontSize = Math.max(size, 4).toFixed(2) + "px";
    return rows;
  }

  function buildscreen(rows) {
    textEl.textContent = "";
    spans = [];
    for (var r = 0; r < rows; ++r) {
      var line = document.createElement("div");
      for (var c = 0; c < 80; ++c) {
        var span = document.createElement("span");
        line.appendChild(span);
        spans.push(span);
      }
      textEl.appendChild(line);
    }
    shown = new Uint8Array(rows * 160);
    shown.fill(0xff);
    shownRows = rows;
  }

  function showtext(cells, rows) {
    if (rows !== shownRows) buildscreen(rows);
    for (var i = 0; i < rows * 160; i += 2) {
      var ch = cells[i];
      var attr = cells[i + 1];
      if (ch === shown[i] && attr === shown[i + 1]) continue;
      var span = spans[i >> 1];
      if (ch !== shown[i]) span.textContent = glyphs[ch];
      if (attr !== shown[i + 1]) span.className = cellClass[attr];
      shown[i] = ch;
      shown[i + 1] = attr;
    }
  }

  function screentext() {
    var lines = [];
    for (var r = 0; r < shownRows; ++r) {
      var line = "";
      for (var c = 0; c < 80; ++c) line += spans[r * 80 + c].textContent;
      lines.push(line);
    }
    return lines;
  }

  // ---- The reader -------------------------------------------------------------------------------

  var state = "starting";  // "reader", "ended", "demo"
  var reader = null;       // the running reader's key queue and waiter
  var firstScreenMs = -1;

  function say(text) { statusEl.textContent = text; }

  function startreader() {
    notice.hidden = true;
    var rows = chooserows();
    var run = { queue: [], waiter: null };
    reader = run;
    state = "reader";
    IssueView({
      page: {
        screenrows: function () { return rows; },
        showtext: showtext,
        readkey: function () {
          if (firstScreenMs < 0) firstScreenMs = performance.now();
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
        "Press Enter or click here to start it again.";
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

  function sizecanvas() {
    var width = window.innerWidth;
    var height = Math.max(window.innerHeight - BarHeight, 100);
    var h = Math.min(height, width * 3 / 4);
    canvas.style.width = Math.floor(h * 4 / 3) + "px";
    canvas.style.height = Math.floor(h) + "px";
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
          sizecanvas();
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
        demoButton.focus();
      },
      print: function () {},
      printErr: function (text) { console.error(text); }
    });
  }

  // ---- Keys and clicks --------------------------------------------------------------------------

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
    if ([0x011b, 0x1c0d, 0x4800, 0x5000, 0x4900, 0x5100].indexOf(key) >= 0) e.preventDefault();
    readerkey(key);
  });

  demoButton.addEventListener("click", function () {
    demoButton.blur();
    startdemo();
  });
  notice.addEventListener("click", function () {
    if (state === "ended") startreader();
  });
  window.addEventListener("resize", function () {
    if (state === "demo") sizecanvas();
  });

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
