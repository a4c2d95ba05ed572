// Lines by the integer error-term walk, and rectangles built from lines and rows.
#include "lines.h"

#include "drawing.h"
#include "fixed_point.h"

namespace {

// The walk shared by line and fastline. The deltas and the error term are kept in 32 bits: for
// end points whose differences fit 16 bits (the range the article's routine allows) every value
// is the same as in 16 bits, and for the rest the line is still drawn between its true end points
// instead of the wrapped ones. The coordinates themselves stay 16-bit; they only ever move toward
// the end point.
template <typename Plot>
void walkline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, Plot plot) {
    int32_t dx = int32_t(x2) - x1;
    int32_t dy = int32_t(y2) - y1;
    int16_t sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    int16_t sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    int32_t adx = dx < 0 ? -dx : dx;
    int32_t ady = dy < 0 ? -dy : dy;
    int16_t x = x1;
    int16_t y = y1;
    if (adx > ady) {
        // Integer half of the positive difference, negated: 5 gives -2 (a shift would give -3).
        int32_t err = -((adx - ady) / 2);
        while (x != x2) {
            plot(x, y);
            // The test sees err before this step's minor addition.
            if (err >= 0) {
                err -= adx;
                y = wrap16(y + sy);
            }
            err += ady;
            x = wrap16(x + sx);
        }
    } else {
        int32_t err = -((ady - adx) / 2);
        while (y != y2) {
            plot(x, y);
            if (err >= 0) {
                err -= ady;
                x = wrap16(x + sx);
            }
            err += adx;
            y = wrap16(y + sy);
        }
    }
    plot(x, y);
}

}  // namespace

// The slow twin: every pixel costs a call of putpixel, which is what fastline saves.
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    walkline(x1, y1, x2, y2, [=](int16_t x, int16_t y) { putpixel(x, y, color); });
}

// Column x from row y1 to row y2, ends in either order: the pixels of a vertical walk, with the
// test of putpixel made once for the column and once for the rows.
static void storecolumn(FrameMemory fb, int16_t x, int16_t y1, int16_t y2, int16_t color) {
    if (uint16_t(x) >= uint16_t(ScreenWidth)) return;
    if (y1 > y2) {
        int16_t t = y1;
        y1 = y2;
        y2 = t;
    }
    if (y2 < 0 || y1 > ScreenHeight - 1) return;
    if (y1 < 0) y1 = 0;
    if (y2 > ScreenHeight - 1) y2 = ScreenHeight - 1;
    uint16_t at = uint16_t(uint16_t(y1) * uint16_t(ScreenWidth) + uint16_t(x));
    for (int16_t y = y1; y <= y2; ++y, at = uint16_t(at + ScreenWidth)) fb[at] = uint8_t(color);
}

static void walkfastline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    FrameMemory fb = framebuffer;
    walkline(x1, y1, x2, y2, [=](int16_t x, int16_t y) { storepixel(fb, x, y, color); });
}

// A walk with one delta 0 never leaves its row or column and plots every pixel between the ends
// once, so a horizontal line is one clipped run and a vertical one a clipped column: the same
// bytes, without the test at every pixel.
void fastline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    if (y1 == y2) {
        storerow(framebuffer, x1, x2, y1, color);
    } else if (x1 == x2) {
        storecolumn(framebuffer, x1, y1, y2, color);
    } else {
        walkfastline(x1, y1, x2, y2, color);
    }
}

void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    fastline(x1, y1, x2, y1, color);
    fastline(x1, y2, x2, y2, color);
    fastline(x1, y1, x1, y2, color);
    fastline(x2, y1, x2, y2, color);
}

// Both fills test for the last row after drawing it, so a y2 of 32767 ends the loop.
// simplefillrect is the slow twin by design: each of its rows is walked and tested pixel by
// pixel, as fastline would without its shortcut for horizontal runs.
void simplefillrect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    if (y1 > y2) {
        int16_t t = y1;
        y1 = y2;
        y2 = t;
    }
    for (int16_t y = y1;; ++y) {
        walkfastline(x1, y, x2, y, color);
        if (y == y2) break;
    }
}

void fillrect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    if (y1 > y2) {
        int16_t t = y1;
        y1 = y2;
        y2 = t;
    }
    plotrows(framebuffer, x1, x2, y1, y2, color);
}
