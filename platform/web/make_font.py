#!/usr/bin/python3
"""Builds the page's 9x16 cell font from the VGA console fonts of Debian's console-setup-linux.

    make_font.py PAGE_TABLES_JS OUTPUT_CSS OUTPUT_JS [CONSOLE_FONT_DIR]

Only the 256 characters the page shows are taken (the code page 437 table in page_tables.js,
written from cp437.cpp), each as the 8x16 bitmap of the console font, in a 9-pixel cell as the
VGA text mode shows it: the line-drawing bytes C0h-DFh repeat their eighth column in the ninth,
so that horizontal lines and blocks meet across cells; every other byte leaves the ninth column
blank. Every lit pixel becomes a square of the outline, so the face is exact wherever a font
pixel covers a whole number of screen pixels. The result is a WOFF2 inlined as a data URI in a
style sheet, so the page fetches nothing for it. The same 256 cells go to OUTPUT_JS as bitmaps
(CellBitmaps: base64 of 16 little-endian words a cell, leftmost pixel in bit 8), from which the
page draws the screen. The console fonts' licence is in font-licence.txt beside this script.
"""
import base64
import gzip
import io
import os
import re
import struct
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Issue Cells"
UNITS = 64              # font units per font pixel
CELL_WIDTH = 9
CELL_HEIGHT = 16
BASELINE = 12           # pixel rows above the baseline
LINE_GRAPHICS = range(0xC0, 0xE0)

# Looked up in this order; the first font that has a character gives its bitmap.
SOURCES = ["FullGreek-VGA16.psf.gz", "Lat15-VGA16.psf.gz", "Uni2-VGA16.psf.gz"]
# The console fonts file the two pointers of bytes 10h and 11h under their other code points.
SAME_SHAPE = {0x25BA: 0x25B6, 0x25C4: 0x25C0}
BLANK = {0x0020, 0x00A0}


def readpsf(path):
    """(bitmaps, {code point: glyph index}) of an 8x16 PC screen font, version 1 or 2."""
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count, start, size, width, hastable = (512 if mode & 1 else 256), 4, height, 8, mode & 2
    else:
        magic, _, start, flags, count, size, height, width = struct.unpack_from("<8I", data)
        if magic != 0x864AB572:
            raise ValueError(path + ": not a PC screen font")
        hastable = flags & 1
    if (width, height) != (8, CELL_HEIGHT):
        raise ValueError("%s: %dx%d glyphs, not 8x16" % (path, width, height))
    bitmaps = [data[start + i * size:start + (i + 1) * size] for i in range(count)]
    table = {}
    if not hastable:
        return bitmaps, table
    at = start + count * size
    if data[:2] == b"\x36\x04":
        for glyph in range(count):
            while True:
                (code,) = struct.unpack_from("<H", data, at)
                at += 2
                if code == 0xFFFF:
                    break
                if code != 0xFFFE:
                    table.setdefault(code, glyph)
    else:
        for glyph in range(count):
            end = data.index(b"\xff", at)
            singles = data[at:end].split(b"\xfe")[0].decode("utf-8")
            at = end + 1
            for ch in singles:
                table.setdefault(ord(ch), glyph)
    return bitmaps, table


def codepoints(tables_js):
    text = open(tables_js, encoding="utf-8").read()
    body = re.search(r"Cp437Glyphs = \[([^\]]*)\]", text).group(1)
    points = [int(v, 16) for v in re.findall(r"0x[0-9a-fA-F]+", body)]
    if len(points) != 256:
        raise ValueError("%s: %d glyphs, not 256" % (tables_js, len(points)))
    return points


def cellrows(bitmap, byte):
    """The 16 rows of one cell as 9-bit masks, leftmost pixel in bit 8."""
    rows = []
    for bits in bitmap:
        row = bits << 1
        if byte in LINE_GRAPHICS:
            row |= bits & 1
        rows.append(row)
    return rows


def rectangles(rows):
    """Runs of lit pixels, merged downward while the next row has the same run: (x0, x1, y0, y1)."""
    open_runs = {}
    done = []
    for y, row in enumerate(rows + [0]):
        runs = set()
        x = 0
        while x < CELL_WIDTH:
            if row & (1 << (CELL_WIDTH - 1 - x)):
                start = x
                while x < CELL_WIDTH and row & (1 << (CELL_WIDTH - 1 - x)):
                    x += 1
                runs.add((start, x))
            else:
                x += 1
        for run in list(open_runs):
            if run not in runs:
                done.append((run[0], run[1], open_runs.pop(run), y))
        for run in runs:
            open_runs.setdefault(run, y)
    return sorted(done, key=lambda r: (r[2], r[0]))


def outline(rows):
    pen = TTGlyphPen(None)
    for x0, x1, y0, y1 in rectangles(rows):
        left, right = x0 * UNITS, x1 * UNITS
        top, bottom = (BASELINE - y0) * UNITS, (BASELINE - y1) * UNITS
        pen.moveTo((left, bottom))  # clockwise, as TrueType wants filled contours
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    return pen.glyph()


def build(points, fontdir):
    fonts = [readpsf(os.path.join(fontdir, name)) for name in SOURCES]

    def bitmap(point):
        for want in (point, SAME_SHAPE.get(point)):
            for bitmaps, table in fonts:
                if want in table:
                    return bitmaps[table[want]]
        raise ValueError("no console font has U+%04X" % point)

    cells = []
    order = [".notdef"]
    cmap, glyphs, metrics = {}, {".notdef": TTGlyphPen(None).glyph()}, {".notdef": (CELL_WIDTH * UNITS, 0)}
    for byte, point in enumerate(points):
        rows = [0] * CELL_HEIGHT if point in BLANK else cellrows(bitmap(point), byte)
        cells.append(rows)
        if point in cmap:
            continue
        name = "cell%02X" % byte
        order.append(name)
        cmap[point] = name
        glyphs[name] = outline(rows)
        rects = rectangles(rows)
        metrics[name] = (CELL_WIDTH * UNITS, min((r[0] for r in rects), default=0) * UNITS)

    ascent, descent = BASELINE * UNITS, (CELL_HEIGHT - BASELINE) * UNITS
    fb = FontBuilder(unitsPerEm=CELL_HEIGHT * UNITS, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY, "styleName": "Regular",
        "copyright": "Glyphs from the VGA console fonts of console-setup-linux; see font-licence.txt",
    })
    fb.setupOS2(version=4, sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=descent, fsSelection=0x40 | 0x80,
                xAvgCharWidth=CELL_WIDTH * UNITS, achVendID="NONE")
    fb.setupPost(isFixedPitch=1)
    fb.font.flavor = "woff2"
    out = io.BytesIO()
    fb.save(out)
    return out.getvalue(), cells


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    fontdir = argv[4] if len(argv) == 5 else "/usr/share/consolefonts"
    woff2, cells = build(codepoints(argv[1]), fontdir)
    css = ("/* Generated at build time by make_font.py from the VGA console fonts of "
           "console-setup-linux (font-licence.txt). */\n"
           "@font-face{font-family:\"%s\";font-display:block;"
           "src:url(data:font/woff2;base64,%s) format(\"woff2\")}\n"
           % (FAMILY, base64.b64encode(woff2).decode("ascii")))
    with open(argv[2], "w", encoding="ascii") as f:
        f.write(css)
    bitmaps = b"".join(struct.pack("<16H", *rows) for rows in cells)
    with open(argv[3], "w", encoding="ascii") as f:
        f.write("// Generated at build time by make_font.py: the 256 cells of the face as bitmaps.\n"
                "var CellBitmaps = \"%s\";\n" % base64.b64encode(bitmaps).decode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
