// The page around the two programs: the reader's text screen drawn from the face's cells, the
// demo's window through the VGA palette, both fitted to the window on whole device pixels
// whatever its size, the keyboard of both as BIOS key words, with a key bar, taps and swipes
// standing in for the keyboard on a touch screen, and the screen's words for screen readers.
//
// Each program is a module of its own, started fresh for every run, so its static state starts as
// on a PC. The reader ends by returning from main (the page's async call of main resolves), the
// demo by telling the page its exit status (end), after which it stays suspended until dropped.
// While the demo runs, the reader stays suspended in its key read and gets no keys; the demo's
// end shows the reader's screen again.
// Plain ES2015: no destructuring, spread or optional chaining (see platform/web/README.md).
(function () {
  "use strict";

  var display = document.getElementById("display");
  var textEl = document.getElementById("text");  // the rows as text, for selecting and copying
  var canvas = document.getElementById("vga");
  var notice = document.getElementById("notice");
  var statusEl = document.getElementById("status");
  var demoButton = document.getElementById("rundemo");
  var keyBar = document.getElementById("keys");
  var helpEl = document.getElementById("help");
  var mirror = document.getElementById("mirror");

  var MinRows = 25;
  var MaxRows = 50;
  // Mode 13h's 320x200 fills a 4:3 tube: the height of a pixel over its width (the text mode's is
  // pixelshape below).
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

  // The keys of the project's one table (ReaderKeys, page_tables.js) by name, as BIOS words.
  var keyByName = {};
  ReaderKeys.forEach(function (k) { keyByName[k.name] = k.word; });
  var KeyEsc = keyByName.Esc, KeyEnter = keyByName.Enter, KeyUp = keyByName.Up,
      KeyDown = keyByName.Down, KeyPgUp = keyByName.PgUp, KeyPgDn = keyByName.PgDn;
  var KeySpace = (scanByCode.Space << 8) | 0x20;
  // The reader's own keys: the table's rows with something to do.
  var readerKeys = ReaderKeys.filter(function (k) { return k.action; });

  // Keys whose BIOS entry has character code 0 (the table's words with a zero low byte), by what
  // the key does (KeyboardEvent.key), so the keypad's arrows with Num Lock off are arrows and its
  // digits with Num Lock on are digits.
  var domKey = { Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
                 PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete" };
  var extendedByKey = {};
  ReaderKeys.forEach(function (k) {
    if ((k.word & 0xff) === 0) extendedByKey[domKey[k.name] || k.name] = k.word >> 8;
  });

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

  // The screen is drawn into a canvas from the face's bitmaps (cells.js), the 9x16 cells of the
  // VGA text mode, one picture for the whole screen: every font pixel of it becomes the same
  // block of device pixels wherever the scale allows a whole number of them, so that no seam or
  // gap can show between rows or cells. Above the canvas, invisible, the same rows stay text in
  // the page's face, for selecting and copying; the mirror holds them again for screen readers.
  var cellBits = (function () {
    var raw = atob(CellBitmaps);
    var out = new Uint16Array(raw.length >> 1);
    for (var i = 0; i < out.length; ++i) out[i] = raw.charCodeAt(2 * i) | (raw.charCodeAt(2 * i + 1) << 8);
    return out;
  })();
  // The sixteen colours as canvas pixels (bytes red, green, blue, alpha in memory).
  var cellColours = TextColours.map(function (hex) {
    var v = parseInt(hex.slice(1), 16);
    return (0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | (v >> 16)) >>> 0;
  });
  var glyphs = Cp437Glyphs.map(function (c) { return String.fromCharCode(c); });

  var screenEl = document.getElementById("screen");
  var screenContext = screenEl.getContext("2d");
  var cellCanvas = document.createElement("canvas");  // the screen at one pixel a font pixel
  var cellContext = cellCanvas.getContext("2d");
  var cellImage = null;
  var cellPixels = null;

  var lines = [];    // the rows of text above the canvas
  var shown = null;  // the bytes on the screen now
  var shownRows = 0;
  var dirty = [];    // rows changed since the screen was last drawn
  var dots = 9;      // font pixels a cell across: 9, or 8 where a 9-dot cell cannot get a whole device pixel
  var placed = null; // where the screen lies, in device pixels
  var blinkOn = true;
  var blinkTimer = 0;

  // The room in CSS pixels, as laid out (a fraction of a pixel included: the footer's height need
  // not be whole).
  function roomwidth() { return display.getBoundingClientRect().width; }
  function roomheight() { return display.getBoundingClientRect().height; }

  // Device pixels a picture pixel on one axis: a whole number of them where that still gives nine
  // tenths of the exact fit and stays inside the room, the exact fit otherwise.
  function whole(exact, size, room) {
    var i = Math.min(Math.round(exact), Math.floor(room / size));
    return i >= 1 && i >= 0.9 * exact ? i : exact;
  }

  // The place of a picture of width x height pixels, each `tall` times as high as it is wide,
  // whole inside the display's room: its size and corner in device pixels, and the scale on each
  // axis. Whole numbers on the two axes are kept only while the pixel keeps its shape within
  // about a tenth.
  function fit(width, height, tall) {
    var dpr = window.devicePixelRatio || 1;
    var roomx = Math.max(Math.floor(roomwidth() * dpr + 1e-6), 1);
    var roomy = Math.max(Math.floor(roomheight() * dpr + 1e-6), 1);
    var s = Math.min(roomx / width, roomy / (height * tall));
    var sx = whole(s, width, roomx);
    var sy = whole(s * tall, height, roomy);
    var shape = sy / sx / tall;
    if (shape < 0.88 || shape > 1.12) {
      sx = s;
      sy = s * tall;
    }
    var w = Math.max(Math.floor(sx * width + 1e-6), 1);
    var h = Math.max(Math.floor(sy * height + 1e-6), 1);
    return {
      dpr: dpr, sx: sx, sy: sy, w: w, h: h,
      left: Math.max(Math.floor((roomx - w) / 2), 0), top: Math.max(Math.floor((roomy - h) / 2), 0)
    };
  }

  // The height of a text-mode pixel over its width, 720x400 (or 640x400 for 8-dot cells) on a
  // 4:3 tube.
  function pixelshape(across) { return (across * 80 / 400) / (4 / 3); }

  // The least height of a row, in CSS pixels, that a finger can pick on a touch screen.
  var TouchRow = 20;

  // The rows the reader gets, chosen at each start: as many as the room holds at the full width,
  // from 25 to 50; on a touch screen fewer where rows would be under TouchRow high, so that a
  // finger can pick a menu line.
  function chooserows() {
    var across = roomwidth() / (80 * CellWidth);
    var row = across * CellHeight * pixelshape(CellWidth);
    var rows = Math.floor(roomheight() / row);
    if (touching && row < TouchRow) rows = Math.min(rows, Math.floor(roomheight() / TouchRow));
    return Math.max(MinRows, Math.min(MaxRows, rows));
  }

  // The cells' place for the rows shown: 9-dot cells where a font pixel gets a whole number of
  // device pixels across, or the exact fit still gets one or more; 8-dot cells otherwise, or where
  // only they get whole device pixels. On a touch screen rows are stretched up to TouchRow high
  // where the room has the height.
  function placetext(rows) {
    function attempt(across) {
      var tall = pixelshape(across);
      if (touching) {
        var wide = roomwidth() / (80 * across);  // CSS pixels a font pixel at the full width
        var row = Math.min(TouchRow, roomheight() / rows);
        tall = Math.max(tall, row / CellHeight / wide);
      }
      var f = fit(80 * across, rows * CellHeight, tall);
      f.dots = across;
      return f;
    }
    var nine = attempt(9);
    if (nine.sx === Math.round(nine.sx)) return nine;
    var eight = attempt(8);
    if (eight.sx === Math.round(eight.sx) || nine.sx < 1) return eight;
    return nine;
  }

  function fittext() {
    if (!shownRows) return;
    var f = placetext(shownRows);
    // The cell picture is made again for a fresh screen (buildscreen drops the place, so a new row
    // count comes here) or the other cell width; a resize alone only scales it again.
    var remade = !placed || f.dots !== placed.dots;
    placed = f;
    if (remade) {
      dots = f.dots;
      cellCanvas.width = 80 * dots;
      cellCanvas.height = shownRows * CellHeight;
      cellImage = cellContext.createImageData(cellCanvas.width, cellCanvas.height);
      cellPixels = new Uint32Array(cellImage.data.buffer);
      for (var r = 0; r < shownRows; ++r) paintrow(r);
      cellContext.putImageData(cellImage, 0, 0);
    }
    screenEl.width = f.w;
    screenEl.height = f.h;
    screenEl.style.width = (f.w / f.dpr) + "px";
    screenEl.style.height = (f.h / f.dpr) + "px";
    screenEl.style.left = (f.left / f.dpr) + "px";
    screenEl.style.top = (f.top / f.dpr) + "px";
    present();
    // The text above it: the face's 80 cells as wide as the canvas, its rows as high.
    var em = f.w / f.dpr / 80 / CellWidth * CellHeight;
    textEl.style.fontSize = em + "px";
    textEl.style.transform = "translate(" + (f.left / f.dpr) + "px, " + (f.top / f.dpr) + "px) scaleY(" +
        (f.h / f.dpr / shownRows / em) + ")";
  }

  // The cell picture scaled onto the canvas: each font pixel to the same block of device pixels
  // at a whole scale, to the nearest device pixels otherwise (smoothed only below one device
  // pixel a font pixel, where nearest pixels would drop whole columns).
  function present() {
    if (!placed || !shownRows) return;
    screenContext.imageSmoothingEnabled = placed.sx < 1 || placed.sy < 1;
    screenContext.drawImage(cellCanvas, 0, 0, placed.w, placed.h);
  }

  function paintrow(row) {
    var width = 80 * dots;
    var base = row * CellHeight * width;
    for (var c = 0; c < 80; ++c) {
      var ch = shown[row * 160 + 2 * c];
      var attr = shown[row * 160 + 2 * c + 1];
      var bg = cellColours[(attr >> 4) & 7];
      var fg = (attr & 0x80) && !blinkOn ? bg : cellColours[attr & 15];
      var bits = ch * CellHeight;
      for (var y = 0; y < CellHeight; ++y) {
        var b = cellBits[bits + y];
        var at = base + y * width + c * dots;
        for (var x = 0; x < dots; ++x) cellPixels[at + x] = b & (0x100 >> x) ? fg : bg;
      }
    }
  }

  // Characters with the blink bit blink as the text mode's do, about twice a second.
  function blinking() {
    for (var i = 1; i < shownRows * 160; i += 2) {
      if (shown[i] & 0x80) return true;
    }
    return false;
  }
  function blink() {
    blinkOn = !blinkOn;
    for (var r = 0; r < shownRows; ++r) {
      for (var i = r * 160 + 1; i < (r + 1) * 160; i += 2) {
        if (shown[i] & 0x80) {
          dirty.push(r);
          break;
        }
      }
    }
    drawscreen();
  }

  function refit() {
    fittext();
    fitcanvas();
  }

  function buildscreen(rows) {
    shownRows = rows;
    placed = null;
    textEl.textContent = "";
    mirror.textContent = "";
    lines = [];
    for (var r = 0; r < rows; ++r) {
      lines.push(textEl.appendChild(document.createElement("div")));
      mirror.appendChild(document.createElement("div"));
    }
    shown = new Uint8Array(rows * 160);
    dirty = [];
    fittext();
  }

  // The reader's cells as they stand; drawn at once, but while the page brings a fresh reader back
  // to where the last one was, only once it is there.
  function showtext(cells, rows) {
    if (rows !== shownRows) buildscreen(rows);
    for (var r = 0; r < rows; ++r) {
      for (var i = r * 160; i < (r + 1) * 160; ++i) {
        if (cells[i] !== shown[i]) {
          shown.set(cells.subarray(r * 160, (r + 1) * 160), r * 160);
          dirty.push(r);
          break;
        }
      }
    }
    if (!(reader && reader.replay.length)) drawscreen();
  }

  function drawscreen() {
    if (!dirty.length) return;
    var top = shownRows, bottom = -1;
    for (var i = 0; i < dirty.length; ++i) {
      var r = dirty[i];
      if (r < top) top = r;
      if (r > bottom) bottom = r;
      paintrow(r);
      var text = rowtext(r);
      if (lines[r].textContent !== text) lines[r].textContent = text;
    }
    dirty = [];
    cellContext.putImageData(cellImage, 0, 0, 0, top * CellHeight, 80 * dots, (bottom - top + 1) * CellHeight);
    present();
    var blinks = blinking();
    if (blinks && !blinkTimer) blinkTimer = setInterval(blink, 267);
    if (!blinks && blinkTimer) {
      clearInterval(blinkTimer);
      blinkTimer = 0;
      blinkOn = true;
    }
  }

  function rowtext(row) {
    var line = "";
    for (var c = 0; c < 80; ++c) line += glyphs[shown[row * 160 + 2 * c]];
    return line;
  }

  function screentext() {
    var out = [];
    for (var r = 0; r < shownRows; ++r) out.push(rowtext(r));
    return out;
  }

  // ---- What screen readers get ------------------------------------------------------------------

  var said = document.getElementById("said");

  // A row as words: line graphics and block letters left out, letters spaced out for show
  // ("p a r t   3") read as the words they spell.
  function words(text) {
    var parts = text.replace(/[\u2500-\u259f\u00a0]+/g, " ").trim().split(/ {2,}/);
    for (var i = 0; i < parts.length; ++i) {
      if (/^[A-Za-z0-9]( [A-Za-z0-9]){2,}$/.test(parts[i])) parts[i] = parts[i].replace(/ /g, "");
    }
    return parts.join(" ");
  }

  // Said once, politely; the same words again are said again.
  function announce(text) {
    said.textContent = "";
    if (text) said.textContent = text;
  }

  // The section a row of the issue belongs to: the last whose first row is at or above it.
  function sectionof(row) {
    var at = -1;
    for (var j = 0; j < menu.starts.length; ++j) {
      if (menu.starts[j] <= row && (at < 0 || menu.starts[j] >= menu.starts[at])) at = j;
    }
    return at;
  }

  // The mirror holds the screen's rows as words. On a page a section's first row (the top of its
  // banner, whose block letters say nothing to a screen reader) is named by the section's menu
  // title, as a heading; on the front screen the highlighted entry is said to be so.
  function mirrorscreen(run) {
    for (var r = 0; r < shownRows; ++r) {
      var text = words(rowtext(r));
      var heading = false;
      if (run.viewing) {
        var j = menu.starts.indexOf(run.at.toprow + r);
        if (j >= 0 && menu.titles[j]) {
          text = menu.titles[j] + (text ? ". " + text : "");
          heading = true;
        }
      } else if (r === menu.first + run.at.selection && text) {
        text = "highlighted: " + text;
      }
      var div = mirror.children[r];
      if (div.textContent !== text) div.textContent = text;
      if (heading) {
        div.setAttribute("role", "heading");
        div.setAttribute("aria-level", "2");
      } else if (div.hasAttribute("role")) {
        div.removeAttribute("role");
        div.removeAttribute("aria-level");
      }
    }
  }

  // What a key changed, said briefly: the entry the highlight is on, or the section and the
  // first line of a page, never the whole screen again.
  function sayplace(run, before) {
    var at = run.at;
    if (!run.viewing) {
      if (!before || before.viewing || before.selection !== at.selection) {
        announce((before && before.viewing ? "Contents. " : "") + (menu.titles[at.selection] || "") +
                 ", entry " + (at.selection + 1) + " of " + menu.entries);
      }
      return;
    }
    if (before && before.viewing && before.toprow === at.toprow) return;
    var first = "";
    for (var r = 0; r < shownRows && !first; ++r) first = words(rowtext(r));
    var j = sectionof(at.toprow);
    announce((j >= 0 ? menu.titles[j] : "") + ": " + first);
  }

  // ---- The reader -------------------------------------------------------------------------------

  var state = "starting";  // "reader", "ended", "demo"
  var reader = null;       // the running reader: its place, its key queue and waiter
  var firstScreenMs = -1;
  // The menu as the reader passes it once: entries, the colour of its lit row and each entry's
  // first row in the issue; the screen row of entry 0 and the entries' titles are read off the
  // front screen.
  var menu = { first: -1, entries: 0, highlight: -1, starts: [], titles: [] };

  function say(text) { statusEl.textContent = text; }

  // A run of the reader. `replay` holds the keys that bring a fresh reader to the place of the
  // one before it (after a resize), taken before any other; `queue` the keys and taps pressed
  // since the reader last asked. `at` is the place at its last key wait (the highlighted entry
  // and the top row), `viewing` whether a section is open: the menu's Enter opens one and the
  // viewer's Esc closes it, so the keys taken tell it.
  function startreader(replay, queue) {
    notice.hidden = true;
    var rows = chooserows();
    var run = { queue: queue || [], replay: replay || [], waiter: null, at: null, viewing: false,
                target: null, rows: rows };
    reader = run;
    state = "reader";
    IssueView({
      page: {
        screenrows: function () { return rows; },
        menu: function (entries, highlight, starts) {
          menu.entries = entries;
          menu.highlight = highlight;
          menu.starts = starts;
        },
        showtext: function (cells, count) {
          if (reader === run) showtext(cells, count);
        },
        readkey: function (selection, toprow) {
          return new Promise(function (resolve) {
            if (reader !== run) return;  // a reader left behind by a resize: it waits for ever
            var before = run.at;
            run.at = { selection: selection, toprow: toprow, viewing: run.viewing };
            if (run.replay.length) {
              take(run, run.replay.shift(), resolve);
              return;
            }
            if (menu.first < 0) {
              // The first key wait shows the front screen, its first entry highlighted.
              menu.first = highlightedrow(0, shownRows);
              for (var j = 0; j < menu.entries; ++j) menu.titles[j] = words(rowtext(menu.first + j));
            }
            if (firstScreenMs < 0) {
              firstScreenMs = performance.now();
              requestAnimationFrame(function () { setTimeout(loaddemo, 0); });
            }
            mirrorscreen(run);
            if (run.target) {
              run.target = null;
              before = null;
            } else {
              sayplace(run, before);
            }
            var key = nextqueued(run);
            if (key >= 0) take(run, key, resolve);
            else run.waiter = function (word) { take(run, word, resolve); };
          });
        }
      },
      print: function () {},
      printErr: function (text) { console.error(text); }
    }).then(function (module) {
      return module.ccall("main", "number", [], [], { async: true });
    }).then(function (status) {
      if (reader !== run) return;
      reader = null;
      readerended(status);
    });
  }

  // A key given to the reader, and what it does to the page's knowledge of the reader's state.
  function take(run, word, resolve) {
    if (!run.viewing && word === KeyEnter) run.viewing = true;
    else if (run.viewing && word === KeyEsc) run.viewing = false;
    resolve(word);
  }

  // The next queued key, a tap or a wheel notch turned into keys as the screen now stands; -1
  // when nothing is queued.
  function nextqueued(run) {
    while (run.queue.length) {
      var item = run.queue.shift();
      if (typeof item === "number") return item;
      var keys = [];
      if (item.row !== undefined && !run.viewing) {
        var lit = menu.first + run.at.selection;
        if (item.row >= menu.first && item.row < menu.first + menu.entries) {
          if (item.row === lit) keys.push(KeyEnter);
          for (var n = Math.abs(item.row - lit); n > 0; --n) keys.push(item.row < lit ? KeyUp : KeyDown);
        }
      } else if (item.wheel && run.viewing) {
        for (var k = 0; k < 3; ++k) keys.push(item.wheel > 0 ? KeyDown : KeyUp);
      }
      run.queue = keys.concat(run.queue);
    }
    return -1;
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

  // A key, a tap or a wheel notch for the reader: given at once when it waits, queued otherwise
  // (fifteen at most, as the BIOS keeps).
  function readerkey(item) {
    var run = reader;
    if (!run) return;
    if (run.waiter && !run.queue.length) {
      var give = run.waiter;
      run.waiter = null;
      if (typeof item === "number") {
        give(item);
        return;
      }
      run.queue.push(item);
      var key = nextqueued(run);
      if (key >= 0) give(key);
      else run.waiter = give;
    } else if (run.queue.length < 15) {
      run.queue.push(item);
    }
  }

  // The place the reader is at, or will be at once the keys that bring it there are taken.
  function placeof(run) {
    if (run.target && run.replay.length) return run.target;
    return run.at ? { selection: run.at.selection, toprow: run.at.toprow, viewing: run.viewing } : null;
  }

  // A resize that changes the rows the room holds starts the reader again at the new row count,
  // with the keys that lead it back to the same place: Down to the highlighted entry, Enter, and
  // whole pages then single rows to the same top row. None of those keys meets a clamp of the
  // viewer (each PgDn and PgUp stays on the near side of the target, and the target is a row the
  // last reader showed), so the fresh reader, by its own rules, arrives exactly there.
  function rechoose() {
    settling = 0;
    var run = reader;
    if (state !== "reader" || !run) return;
    var rows = chooserows();
    if (rows === run.rows) return;
    var place = placeof(run);
    var keys = [];
    if (place) {
      for (var i = 0; i < place.selection; ++i) keys.push(KeyDown);
      if (place.viewing) {
        keys.push(KeyEnter);
        var top = menu.starts[place.selection];
        for (; place.toprow - top >= rows; top += rows) keys.push(KeyPgDn);
        for (; top - place.toprow >= rows; top -= rows) keys.push(KeyPgUp);
        for (; top < place.toprow; ++top) keys.push(KeyDown);
        for (; top > place.toprow; --top) keys.push(KeyUp);
      }
    }
    var queue = run.queue;
    run.queue = [];
    startreader(keys, queue);
    reader.target = place;
  }

  function readerended(status) {
    if (state === "reader") state = "ended";
    notice.textContent = "issueview has ended (exit status " + status + "). " +
        "Press Enter, or click or tap here, to start it again.";
    for (var r = 0; r < mirror.children.length; ++r) mirror.children[r].textContent = "";
    if (state === "ended") {
      notice.hidden = false;
      announce(notice.textContent);
    }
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
             held: demo.held, stage: demo.stage };
  }

  // The demo's 320x200 picture fitted as the text screen is, on whole device pixels; the browser
  // scales it by nearest pixels (image-rendering in page.css).
  function fitcanvas() {
    var f = fit(320, 200, VgaPixel);
    canvas.style.width = (f.w / f.dpr) + "px";
    canvas.style.height = (f.h / f.dpr) + "px";
    canvas.style.left = (f.left / f.dpr) + "px";
    canvas.style.top = (f.top / f.dpr) + "px";
  }

  // The footer's help and the screen reader's word on what runs: the stage, of how many, its
  // routine (from the demo's routine table, page_tables.js) and the key that goes on.
  var readerHelp = readerKeys.map(function (k) { return k.name; }).join(", ") + ": as on the PC.";
  function demohelp() {
    return touching ? "Tap the picture or Next stage: the next stage. Ctrl-Break: end the demo."
                    : "Any key: the next stage. Ctrl+Break (Ctrl+Pause): end the demo.";
  }
  function saystage(n) {
    if (n > DemoStages.length) return;
    demo.stage = n;
    say("Demo stage " + n + " of " + DemoStages.length + ": " + DemoStages[n - 1] + ". " +
        (touching ? "Tap for the next stage." : "Any key for the next stage."));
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

  // The demo's module (shapeshow.js) is loaded once the reader's first screen has been painted, so
  // that it costs the reader's start nothing; a demo asked for before that starts when it is in.
  var demoScript = null;
  function loaddemo(then) {
    if (window.ShapeShow) {
      if (then) then();
      return;
    }
    if (!demoScript) {
      demoScript = document.createElement("script");
      demoScript.src = "shapeshow.js";
      document.body.appendChild(demoScript);
    }
    if (then) demoScript.addEventListener("load", then);
  }

  function startdemo() {
    if (state === "demo") return;
    if (!window.ShapeShow) {
      loaddemo(startdemo);
      return;
    }
    var returnto = state;
    state = "demo";
    notice.hidden = true;
    say("");
    showkeys();
    helpEl.textContent = demohelp();
    demoButton.hidden = true;
    // The reader's words are not what is on the screen while the demo runs.
    mirror.setAttribute("aria-hidden", "true");
    var run = {
      heap: null, keys: 0, breakflag: 0, counters: 0, window: 0, graphics: false, stage: 0,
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
          screenEl.hidden = true;
          fitcanvas();
          canvas.hidden = false;
          cancelAnimationFrame(run.painting);
          run.painting = requestAnimationFrame(paint);
        },
        text: function () {
          run.graphics = false;
          cancelAnimationFrame(run.painting);
          canvas.hidden = true;
          screenEl.hidden = false;
        },
        stage: function (n) {
          if (demo === run) saystage(n);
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
        },
        end: function (status) {
          run.graphics = false;
          cancelAnimationFrame(run.painting);
          if (demo === run) demo = null;
          canvas.hidden = true;
          screenEl.hidden = false;
          state = returnto;
          helpEl.textContent = touching ? touchHelp : readerHelp;
          demoButton.hidden = false;
          mirror.removeAttribute("aria-hidden");
          if (status === 255) say("shapeshow: " + run.echo.trim() + " Ctrl+Break ended it (exit status 255).");
          else say("shapeshow ended (exit status " + status + ").");
          if (state === "ended") notice.hidden = false;
          showkeys();
          // Keys go to the reader again, and a key still held (the Space that ended the last
          // stage) has no button under it to press: the focus goes to the screen's room, which
          // screen readers read as the mirror.
          display.focus({ preventScroll: true });
          rechoose();
          return new Promise(function () {});
        }
      },
      print: function () {},
      printErr: function (text) { console.error(text); }
    });
  }

  // ---- Keys, taps and swipes ------------------------------------------------------------------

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
  })();

  document.addEventListener("keydown", function (e) {
    if (e.metaKey) return;
    // Enter and Space on a focused button press that button (the browser clicks it).
    if ((e.key === "Enter" || e.key === " ") && e.target && e.target.closest &&
        e.target.closest("button")) return;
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
    var box = screenEl.getBoundingClientRect();
    if (!shownRows || y < box.top || y >= box.bottom) return -1;
    return Math.floor((y - box.top) / box.height * shownRows);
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
    if (reader && reader.viewing) readerkey({ wheel: e.deltaY > 0 ? 1 : -1 });
  }, { passive: false });

  demoButton.addEventListener("click", function () {
    demoButton.blur();
    startdemo();
  });
  // A resize fits the screen to the room at once, and chooses the rows again once it has
  // settled.
  var settling = 0;
  function resized() {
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
    // Where the reader is: the highlighted entry, whether a section is open, its top row; null
    // before the first key wait. And how the screen is placed, in device pixels.
    place: function () {
      if (settling || (reader && state === "reader" && reader.rows !== chooserows())) return null;
      var p = reader && reader.at && !reader.replay.length ? placeof(reader) : null;
      return p && { selection: p.selection, viewing: p.viewing, toprow: p.toprow,
                    waiting: !!reader.waiter };
    },
    placement: function () { return placed; },
    demoCounters: counters,
    startDemo: startdemo
  };

  startreader();
})();
