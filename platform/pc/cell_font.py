#!/usr/bin/python3
"""The 256 cells of the VGA text mode's character generator, from the console fonts of Debian's
console-setup-linux. This is the one reader of those fonts: the page's face and cells.js
(platform/web/make_font.py) and the cell font of the programs that paint text cells
(cell_painter.h beside this script: frontpicture, issueview-window) are all made from its cells.

    cell_font.py TABLE OUTPUT [CONSOLE_FONT_DIR]

TABLE holds "Cp437Glyphs = [...]", the Unicode character of each byte of code page 437 in hex
(from cp437.cpp: page_tables.js, or cp437table). Each byte's cell is the 8x16 bitmap the console
font has for its character, in a 9-pixel cell as the VGA text mode shows it: the line-drawing
bytes C0h-DFh repeat their eighth column in the ninth, so that horizontal lines and blocks meet
across cells; every other byte leaves the ninth column blank. OUTPUT gets the cells as 16
little-endian words each, leftmost pixel in bit 8; an OUTPUT ending in .cpp gets them as the C++
definition of cellfont (cell_painter.h) instead.
"""
import gzip
import os
import re
import struct
import sys

CELL_WIDTH = 9
CELL_HEIGHT = 16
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


def cellbitmaps(points, fontdir):
    """The 16 rows of each byte's cell, in the order of points (one code point per byte)."""
    fonts = [readpsf(os.path.join(fontdir, name)) for name in SOURCES]

    def bitmap(point):
        for want in (point, SAME_SHAPE.get(point)):
            for bitmaps, table in fonts:
                if want in table:
                    return bitmaps[table[want]]
        raise ValueError("no console font has U+%04X" % point)

    return [[0] * CELL_HEIGHT if point in BLANK else cellrows(bitmap(point), byte)
            for byte, point in enumerate(points)]


def packcells(cells):
    return b"".join(struct.pack("<16H", *rows) for rows in cells)


def cppsource(cells):
    lines = ["// Generated at build time by cell_font.py from the VGA console fonts of",
             "// console-setup-linux (platform/web/font-licence.txt).",
             '#include "cell_painter.h"', "", "const CellFont cellfont = {{"]
    for byte, rows in enumerate(cells):
        lines.append("    {%s},  // %02Xh" % (", ".join("0x%03X" % r for r in rows), byte))
    lines.append("}};")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    fontdir = argv[3] if len(argv) == 4 else "/usr/share/consolefonts"
    cells = cellbitmaps(codepoints(argv[1]), fontdir)
    if argv[2].endswith(".cpp"):
        with open(argv[2], "w", encoding="ascii") as f:
            f.write(cppsource(cells))
    else:
        with open(argv[2], "wb") as f:
            f.write(packcells(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
