// Holds an xwd capture of issueview-window against the screen the reader's core shows after the
// same keys, cell by cell: every window pixel of every cell must be the colour of its font pixel
// (the cell painter's picture of the core's screen, each font pixel a SCALE x SCALE square), the
// screen centred, and everything around it black.
//
//   window_screen_check ROWS SCALE KEYS < capture.xwd
//   window_screen_check close WINDOW        asks the window to close, as a desktop's close does
//   KEYS: one letter a key: u Up, d Down, U PgUp, D PgDn, e Enter, x Esc ("-" for none)
// Prints "cells N, mismatches M" and, when any differ, the first few of them; exit status 0 when
// every cell matches and the border is black, 1 otherwise, 2 for a capture it cannot read.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cell_painter.h"
#include "console_double.h"
#include "contents_menu.h"
#include "palette.h"

// The desktop's close: WM_DELETE_WINDOW to the window, as a window manager sends it (window_close.cpp).
int closewindow(const char* id);

namespace {

// The window's picture from an xwd dump (ZPixmap, 24 or 32 bits a pixel), as 0xRRGGBB.
struct Capture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

uint32_t bigword(const std::string& d, size_t at) {
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 |
           uint32_t(uint8_t(d[at + 2])) << 8 | uint8_t(d[at + 3]);
}

int lowbit(uint32_t mask) { return mask ? __builtin_ctz(mask) : 0; }

bool readxwd(const std::string& d, Capture& c, std::string& why) {
    if (d.size() < 100) return why = "shorter than an xwd header", false;
    const uint32_t headersize = bigword(d, 0), format = bigword(d, 8);
    const uint32_t width = bigword(d, 16), height = bigword(d, 20), byteorder = bigword(d, 28);
    const uint32_t bits = bigword(d, 44), line = bigword(d, 48);
    const uint32_t red = bigword(d, 56), green = bigword(d, 60), blue = bigword(d, 64);
    const uint32_t colours = bigword(d, 76);
    if (bigword(d, 4) != 7 || format != 2 || (bits != 24 && bits != 32))
        return why = "not a 24- or 32-bit ZPixmap xwd dump", false;
    const size_t start = headersize + size_t(colours) * 12;
    if (d.size() < start + size_t(line) * height) return why = "cut short", false;
    c.width = int(width);
    c.height = int(height);
    c.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = start + size_t(y) * line + size_t(x) * (bits / 8);
            uint32_t v = 0;
            for (uint32_t b = 0; b < bits / 8; ++b) {
                const uint32_t byte = uint8_t(d[at + b]);
                v |= byteorder == 0 ? byte << (8 * b) : byte << (8 * (bits / 8 - 1 - b));
            }
            const uint32_t r = (v & red) >> lowbit(red), g = (v & green) >> lowbit(green),
                           bl = (v & blue) >> lowbit(blue);
            c.pixels[size_t(y) * width + x] = r << 16 | g << 8 | bl;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "close") == 0) return closewindow(argv[2]);
    if (argc != 4) {
        fprintf(stderr, "usage: window_screen_check ROWS SCALE KEYS < capture.xwd\n");
        return 2;
    }
    const int rows = atoi(argv[1]), scale = atoi(argv[2]);
    std::vector<KeyCode> keys;
    char bad = 0;
    if (!keysfromletters(argv[3], keys, bad)) {
        fprintf(stderr, "unknown key letter %c\n", bad);
        return 2;
    }
    resetconsole(int16_t(rows), keys);
    issueview(issue);
    if (console.shown.size() <= keys.size()) {
        printf("the reader ended before the last key\n");
        return 1;
    }
    const Screen& want = console.shown[keys.size()];

    Capture got;
    std::string why;
    if (!readxwd(std::string(std::istreambuf_iterator<char>(std::cin), {}), got, why)) {
        fprintf(stderr, "the capture: %s\n", why.c_str());
        return 2;
    }
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        const PaletteColor& c = defaultpalette8.color[i];
        colours[i] = uint32_t(c.red) << 16 | c.green << 8 | c.blue;
    }
    const int width = TextColumns * CellDots, height = rows * CellHeight;
    std::vector<uint32_t> picture(size_t(width) * height);
    paintrows(cellfont, want.data(), rows, picture.data(), size_t(width), colours);

    const int left = (got.width - width * scale) / 2, top = (got.height - height * scale) / 2;
    if (left < 0 || top < 0) {
        printf("a %dx%d window cannot hold %d rows at scale %d\n", got.width, got.height, rows,
               scale);
        return 1;
    }
    auto at = [&](int x, int y) { return got.pixels[size_t(y) * got.width + x]; };
    int mismatches = 0;
    std::string report;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < TextColumns; ++column) {
            int wrong = 0, wx = 0, wy = 0;
            for (int y = row * CellHeight; y < (row + 1) * CellHeight; ++y)
                for (int x = column * CellDots; x < (column + 1) * CellDots; ++x)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            if (at(left + x * scale + dx, top + y * scale + dy) !=
                                picture[size_t(y) * width + x] && wrong++ == 0) {
                                wx = x * scale + dx;
                                wy = y * scale + dy;
                            }
            if (wrong == 0) continue;
            if (++mismatches <= 5) {
                char line[160];
                snprintf(line, sizeof line,
                         "cell %d,%d (byte %02X, attribute %02X): %d pixels differ, first at "
                         "%d,%d: %06X, not %06X\n",
                         column, row, want[size_t(row * 160 + column * 2)],
                         want[size_t(row * 160 + column * 2 + 1)], wrong, wx, wy,
                         at(left + wx, top + wy),
                         picture[size_t(wy / scale) * width + wx / scale]);
                report += line;
            }
        }
    }
    int border = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const bool inside = x >= left && x < left + width * scale && y >= top &&
                                y < top + height * scale;
            if (!inside && at(x, y) != 0) ++border;
        }
    printf("cells %d, mismatches %d\n", rows * TextColumns, mismatches);
    if (border) printf("%d pixels of the border are not black\n", border);
    printf("%s", report.c_str());
    return mismatches == 0 && border == 0 ? 0 : 1;
}
