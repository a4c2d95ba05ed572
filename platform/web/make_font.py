#!/usr/bin/python3
"""Builds the page's 9x16 cell font from the VGA console fonts of Debian's console-setup-linux.

    make_font.py PAGE_TABLES_JS OUTPUT_CSS OUTPUT_JS [CONSOLE_FONT_DIR]

Only the 256 characters the page shows are taken (the code page 437 table in page_tables.js,
written from cp437.cpp), each as its 9x16 cell of the VGA text mode from platform/pc/cell_font.py,
the one reader of the console fonts. Every lit pixel becomes a square of the outline, so the face
is exact wherever a font pixel covers a whole number of screen pixels. The result is a WOFF2 inlined as a data URI in a
style sheet, so the page fetches nothing for it. The same 256 cells go to OUTPUT_JS as bitmaps
(CellBitmaps: base64 of 16 little-endian words a cell, leftmost pixel in bit 8), from which the
page draws the screen. The console fonts' licence is in font-licence.txt beside this script.
"""
import base64
import io
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pc"))
from cell_font import CELL_HEIGHT, CELL_WIDTH, cellbitmaps, codepoints, packcells
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Issue Cells"
UNITS = 64              # font units per font pixel
BASELINE = 12           # pixel rows above the baseline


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
    cells = cellbitmaps(points, fontdir)
    order = [".notdef"]
    cmap, glyphs, metrics = {}, {".notdef": TTGlyphPen(None).glyph()}, {".notdef": (CELL_WIDTH * UNITS, 0)}
    for byte, (point, rows) in enumerate(zip(points, cells)):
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
    bitmaps = packcells(cells)
    with open(argv[3], "w", encoding="ascii") as f:
        f.write("// Generated at build time by make_font.py: the 256 cells of the face as bitmaps.\n"
                "var CellBitmaps = \"%s\";\n" % base64.b64encode(bitmaps).decode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
