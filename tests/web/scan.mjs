// Screenshots read back and scanned for what a badly scaled text screen shows: seams (dimmer
// rows or columns inside solid areas) and gaps in box lines at row joins.
import fs from "node:fs";
import zlib from "node:zlib";

// A PNG as { width, height, rgb(x, y) -> 0xRRGGBB }: 8-bit RGB or RGBA, not interlaced, as the
// browsers write their screenshots.
export function readpng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString("latin1", at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error(file + ": not an 8-bit RGB(A) PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 0xff;
    }
  }
  return {
    width, height,
    rgb: (x, y) => { const i = y * stride + x * channels; return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]; },
  };
}

// Seam pixels of one colour: a run of one to three pixels of another colour between two runs of
// at least ten pixels of it, along every pixel row and column of the picture. Only the pixels for
// which `inside(x, y)` holds are looked at (the others count as another colour): the cells of line
// graphics and blocks, which draw solid bars and unbroken lines, so that a run cut short there is
// a dimmer line inside a bar or a gap in a box line at a row join, never a letter's own shape.
export function seams(png, colour, inside) {
  let found = 0;
  const walk = (length, at) => {
    let run = 0, gap = 0;
    for (let i = 0; i < length; ++i) {
      if (at(i)) {
        if (gap && gap <= 3 && run >= 10) {
          let after = 0;
          while (i + after < length && at(i + after)) ++after;
          if (after >= 10) found += gap;
        }
        if (gap) run = 0;
        gap = 0;
        ++run;
      } else {
        ++gap;
      }
    }
  };
  const lit = (x, y) => inside(x, y) && png.rgb(x, y) === colour;
  for (let y = 0; y < png.height; ++y) walk(png.width, (x) => lit(x, y));
  for (let x = 0; x < png.width; ++x) walk(png.height, (y) => lit(x, y));
  return found;
}

// The `inside` of seams for a text screen placed as the page reports it (device pixels: its
// corner, size and cell width in font pixels) with these rows of characters: the pixels of the
// cells that hold line graphics or blocks (U+2500 to U+259F).
export function linecells(placed, lines) {
  const rows = lines.length;
  const across = 80 * placed.dots, down = rows * 16;
  return (x, y) => {
    const fx = Math.floor((x - placed.left + 0.5) * across / placed.w);
    const fy = Math.floor((y - placed.top + 0.5) * down / placed.h);
    if (fx < 0 || fy < 0 || fx >= across || fy >= down) return false;
    const c = lines[Math.floor(fy / 16)].charCodeAt(Math.floor(fx / placed.dots));
    return c >= 0x2500 && c <= 0x259f;
  };
}

// How many pixels of the colour the picture holds: a scan of a colour not there finds nothing.
export function count(png, colour) {
  let n = 0;
  for (let y = 0; y < png.height; ++y) for (let x = 0; x < png.width; ++x) if (png.rgb(x, y) === colour) ++n;
  return n;
}
