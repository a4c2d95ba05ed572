// Lines by the integer error-term walk, and rectangles built from lines and rows.
#include "lines.h"

#include "drawing.h"
#include "fixed_point.h"

// Loops of one store per pixel are unrolled by four, but in a build for size (the DOS edition's).
#ifdef __OPTIMIZE_SIZE__
#define UNROLLED
#else
#define UNROLLED _Pragma("GCC unroll 4")
#endif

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
    UNROLLED
    for (int16_t y = y1; y <= y2; ++y, at = uint16_t(at + ScreenWidth)) fb[at] = uint8_t(color);
}

static void walkfastline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    FrameMemory fb = framebuffer;
    walkline(x1, y1, x2, y2, [=](int16_t x, int16_t y) { storepixel(fb, x, y, color); });
}

// A line that is neither a row nor a column, in any window but the host's: the walk, tested.
template <typename Memory>
static void storeline(Memory, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    walkfastline(x1, y1, x2, y2, color);
}

// The pixels of a host line after its first, pixel k at k major steps and (a + k * minor) *
// inverse >> 32 minor steps from p (see storeline). The minor step is a constant here so that
// moving by it costs shifts and additions, leaving the one multiplication per pixel. Both deltas
// are nonzero.
template <int32_t MinorStep>
static inline void storesteps(uint8_t* p, int32_t majorstep, uint32_t major, uint32_t minor,
                              uint8_t c) {
    const uint64_t inverse = (uint64_t(1) << 32) / major + 1;
    uint64_t numerator = major - minor - (major - minor) / 2;
    intptr_t along = 0;
    UNROLLED
    for (uint32_t k = 1; k <= major; ++k) {
        numerator += minor;
        along += majorstep;
        p[along + intptr_t((numerator * inverse) >> 32) * MinorStep] = c;
    }
}

// The host's, neither a row nor a column. With both ends on the screen, so is every pixel
// between them, and each pixel's place follows from its number, without the walk. Before pixel
// k (k >= 1) the walk has made (a + k * minor) div major steps along its minor axis, where
// a = major - minor - (major - minor) div 2 is its first error term moved by major - minor. On
// the screen every such numerator is below 2^16 and major below 320, where the product with
// 2^32 div major + 1, shifted down 32 bits, is that quotient exactly. So no pixel waits for the
// one before it, and no branch on the error term can be mispredicted. Other lines are walked.
[[maybe_unused]] static inline void storeline(uint8_t* fb, int16_t x1, int16_t y1, int16_t x2,
                                              int16_t y2, int16_t color) {
    if (uint16_t(x1) >= uint16_t(ScreenWidth) || uint16_t(x2) >= uint16_t(ScreenWidth) ||
        uint16_t(y1) >= uint16_t(ScreenHeight) || uint16_t(y2) >= uint16_t(ScreenHeight))
        return walkfastline(x1, y1, x2, y2, color);
    const int32_t dx = x2 - x1, dy = y2 - y1;
    const uint32_t adx = uint32_t(dx < 0 ? -dx : dx), ady = uint32_t(dy < 0 ? -dy : dy);
    uint8_t* const p = fb + (y1 * ScreenWidth + x1);
    const uint8_t c = uint8_t(color);
    p[0] = c;
    if (adx > ady) {
        const int32_t xstep = dx > 0 ? 1 : -1;
        if (dy > 0)
            storesteps<ScreenWidth>(p, xstep, adx, ady, c);
        else
            storesteps<-ScreenWidth>(p, xstep, adx, ady, c);
    } else {
        const int32_t ystep = dy > 0 ? ScreenWidth : -ScreenWidth;
        if (dx > 0)
            storesteps<1>(p, ystep, ady, adx, c);
        else
            storesteps<-1>(p, ystep, ady, adx, c);
    }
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
        storeline(framebuffer, x1, y1, x2, y2, color);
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

static inline void fillrows(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
    if (y1 > y2) {
        int16_t t = y1;
        y1 = y2;
        y2 = t;
    }
    plotrows(framebuffer, x1, x2, y1, y2, color);
}

#ifdef DEMO_WIDE_STORES
DEMO_WIDE_STORES static void widefillrows(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                          int16_t color) {
    fillrows(x1, y1, x2, y2, color);
}
#endif

void fillrect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color) {
#ifdef DEMO_WIDE_STORES
    if (widestores()) return widefillrows(x1, y1, x2, y2, color);
#endif
    fillrows(x1, y1, x2, y2, color);
}
