// The text screen: the room the page gives it, the rows the reader gets, the place of any picture
// on whole device pixels (fit, used by the demo's canvas too), and the cells painted, blinking
// and kept as text for selecting and copying.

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
  var q = quantum(dpr);
  // A picture that would reach past the room in whole quanta is made a hair smaller.
  if (Math.ceil(w / q) * q > roomx) {
    w = Math.max(Math.floor(roomx / q) * q, 1);
    sx = w / width;
  }
  if (Math.ceil(h / q) * q > roomy) {
    h = Math.max(Math.floor(roomy / q) * q, 1);
    sy = h / height;
  }
  return {
    dpr: dpr, sx: sx, sy: sy, w: w, h: h, q: q,
    left: Math.max(Math.floor((roomx - w) / 2 / q) * q, 0), top: Math.max(Math.floor((roomy - h) / 2 / q) * q, 0)
  };
}

// The fewest device pixels that a layout can place exactly: browsers lay out in 64ths of a CSS
// pixel, so at 3 device pixels a CSS pixel only every third device pixel is a place a box can
// start or end on, at 1.25 every fifth. Corners and sizes in multiples of it land on whole device
// pixels, where the engine would otherwise round a box a device pixel off, or scale its picture
// by a hair.
function quantum(dpr) {
  for (var q = 1; q < 64; ++q) {
    var units = q * 64 / dpr;
    if (Math.abs(units - Math.round(units)) < 1e-6) return q;
  }
  return 1;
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
    dirty = [];
    for (var r = 0; r < shownRows; ++r) dirty.push(r);
  }
  // The canvas is the picture with up to a quantum less one of black on its right and bottom,
  // so that its box is one the layout can place exactly, its device pixels one to one.
  var boxw = Math.ceil(f.w / f.q) * f.q, boxh = Math.ceil(f.h / f.q) * f.q;
  screenEl.width = boxw;
  screenEl.height = boxh;
  screenEl.style.width = (boxw / f.dpr) + "px";
  screenEl.style.height = (boxh / f.dpr) + "px";
  screenEl.style.left = (f.left / f.dpr) + "px";
  screenEl.style.top = (f.top / f.dpr) + "px";
  if (remade) drawscreen();  // every row painted into the new picture, and presented
  else present();
  // The text above it: the face's 80 cells as wide as the canvas, its rows as high.
  if (textheld) return;
  textEl.style.fontSize = (f.w / f.dpr / 80 / CellWidth * CellHeight) + "px";
  placeoverlay();
}

// The rows as text over the canvas wait for the page's first frame, which laying them out in the
// face (and bringing the face in) would hold up; they follow in the task after it. Nothing seen
// moves: the text is unseen, and lies over the canvas.
var textheld = true;
requestAnimationFrame(function () {
  setTimeout(function () {
    textheld = false;
    for (var r = 0; r < shownRows; ++r) lines[r].textContent = rowtext(r);
    fittext();
  }, 0);
});

// Whether the screen lies where the room puts it now: a change of the room is fitted when the
// resize is observed, at the next frame.
function fitted() {
  if (!placed) return false;
  var f = placetext(shownRows);
  return f.w === placed.w && f.h === placed.h && f.left === placed.left && f.top === placed.top;
}

// The text's place over the canvas. An engine that rounds the face's advances (WebKit) lays a
// row out a little narrower than 80 cells: it is stretched back over them.
function placeoverlay() {
  var f = placed;
  var em = f.w / f.dpr / 80 / CellWidth * CellHeight;
  var natural = textEl.scrollWidth;
  var across = natural > f.w / f.dpr / 2 ? f.w / f.dpr / natural : 1;
  textEl.style.transform = "translate(" + (f.left / f.dpr) + "px, " + (f.top / f.dpr) + "px) " +
      (Math.abs(across - 1) > 0.001 ? "scaleX(" + across + ") " : "") + "scaleY(" + (f.h / f.dpr / shownRows / em) + ")";
}

// The rows' width changes when the face comes in after the first screen.
if (window.ResizeObserver) new ResizeObserver(function () { if (placed && !textheld) placeoverlay(); }).observe(textEl);

// The cell picture scaled onto the canvas: each font pixel to the same block of device pixels
// at a whole scale, to the nearest device pixels otherwise (smoothed only below one device
// pixel a font pixel, where nearest pixels would drop whole columns).
function present() {
  if (!placed || !shownRows) return;
  screenContext.imageSmoothingEnabled = placed.sx < 1 || placed.sy < 1;
  screenContext.drawImage(cellCanvas, 0, 0, placed.w, placed.h);
}

// A row of cells into the picture, a line of font pixels at a time: the lines of blank cells
// (no dot set, or the same colour for dots and ground) run together and are filled whole, the
// others drawn dot by dot. Each cell's colours and glyph are read once for its sixteen lines.
var rowGround = new Uint32Array(80), rowInk = new Uint32Array(80), rowGlyph = new Int32Array(80);
function paintrow(row) {
  var width = 80 * dots;
  var base = row * CellHeight * width;
  var cells = row * 160;
  for (var c = 0; c < 80; ++c) {
    var attr = shown[cells + 2 * c + 1];
    var bg = cellColours[(attr >> 4) & 7];
    var fg = (attr & 0x80) && !blinkOn ? bg : cellColours[attr & 15];
    rowGround[c] = bg;
    rowInk[c] = fg;
    rowGlyph[c] = fg === bg ? -1 : shown[cells + 2 * c] * CellHeight;  // -1: a blank cell
  }
  for (var y = 0; y < CellHeight; ++y) {
    var line = base + y * width;
    var from = line, ground = -1;  // the run of blank cells not yet filled, and its colour
    for (c = 0; c < 80; ++c) {
      var glyph = rowGlyph[c];
      var b = glyph < 0 ? 0 : cellBits[glyph + y];
      var at = line + c * dots;
      bg = rowGround[c];
      if (b === 0) {
        if (bg !== ground) {
          if (at > from) cellPixels.fill(ground, from, at);
          from = at;
          ground = bg;
        }
        continue;
      }
      if (at > from) cellPixels.fill(ground, from, at);
      fg = rowInk[c];
      for (var x = 0; x < dots; ++x) cellPixels[at + x] = b & (0x100 >> x) ? fg : bg;
      from = at + dots;
      ground = -1;
    }
    if (line + width > from) cellPixels.fill(ground, from, line + width);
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

// A screen of a new row count, its cells drawn (fittext paints every row of a new picture).
function buildscreen(rows, cells) {
  shownRows = rows;
  placed = null;
  textEl.textContent = "";
  mirror.textContent = "";
  lines = [];
  for (var r = 0; r < rows; ++r) {
    lines.push(textEl.appendChild(document.createElement("div")));
    mirror.appendChild(document.createElement("div"));
  }
  shown = cells.slice(0, rows * 160);
  fittext();
}

// The reader's cells as they stand; drawn at once, but while the page brings a fresh reader back
// to where the last one was, only once it is there.
function showtext(cells, rows) {
  if (rows !== shownRows) {
    buildscreen(rows, cells);
    return;
  }
  for (var r = 0; r < rows; ++r) {
    for (var i = r * 160; i < (r + 1) * 160; ++i) {
      if (cells[i] !== shown[i]) {
        shown.set(cells.subarray(r * 160, (r + 1) * 160), r * 160);
        dirty.push(r);
        break;
      }
    }
  }
  drawscreen();
}

function drawscreen() {
  if (!dirty.length) return;
  var top = shownRows, bottom = -1;
  for (var i = 0; i < dirty.length; ++i) {
    var r = dirty[i];
    if (r < top) top = r;
    if (r > bottom) bottom = r;
    paintrow(r);
    var text = textheld ? "" : rowtext(r);
    if (lines[r].textContent !== text) lines[r].textContent = text;
  }
  dirty = [];
  cellContext.putImageData(cellImage, 0, 0, 0, top * CellHeight, 80 * dots, (bottom - top + 1) * CellHeight);
  present();
  if (placed && !textheld && !window.ResizeObserver) placeoverlay();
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
