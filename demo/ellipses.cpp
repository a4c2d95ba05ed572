// Ellipses as squeezed circles: the circle of the larger radius is walked by the step of
// circle, and the offsets along the shorter axis are scaled down by minor / major.
#include "ellipses.h"

#include "drawing.h"
#include "fill_rows.h"
#include "fixed_point.h"

namespace {

struct Axes {
    int16_t major;
    int16_t minor;
    bool xmajor;  // rx > ry: the circle of rx is walked and vertical offsets are scaled
    RadiusDivisor bymajor;
};

// The radius floor (rx first, then ry) and the fixed-point limit on both, then the case.
Axes chooseaxes(int16_t rx, int16_t ry) {
    rx = fixedradius(rx);
    ry = fixedradius(ry);
    if (rx > ry) return {rx, ry, true, RadiusDivisor(rx)};
    return {ry, rx, false, RadiusDivisor(ry)};
}

// (v * minor) div major. The product is formed in 32 bits: wherever major * minor fits 16 bits,
// as the article's routine requires, that is the 16-bit product itself, and beyond it (equal
// radii from 182 up, say) the figure stays an ellipse instead of wrapping. v is a rounded
// offset, 0 to 1023, so the product lies in the range where the reciprocal divides exactly.
int16_t scaled(int16_t v, const Axes& axes) {
    return int16_t(axes.bymajor.divide(int32_t(v) * axes.minor));
}

}  // namespace

namespace {

template <typename Pixels>
[[gnu::always_inline]] inline void outline(int16_t x, int16_t y, const Axes& axes, int16_t color) {
    FrameMemory fb = framebuffer;
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(axes.major << 6);
    for (;;) {
        int16_t a = roundfixed(int16_t(ix));
        int16_t b = roundfixed(int16_t(iy));
        int16_t c = scaled(a, axes);
        int16_t d = scaled(b, axes);
        if (axes.xmajor) {
            Pixels::mirrored(fb, x, y, a, d, color);
            Pixels::mirrored(fb, x, y, b, c, color);
        } else {
            Pixels::mirrored(fb, x, y, c, b, color);
            Pixels::mirrored(fb, x, y, d, a, color);
        }
        circlestep(ix, iy, axes.bymajor);
        if (b <= a) break;
    }
}

}  // namespace

// An ellipse wholly on the screen is drawn without the pixel test.
void ellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color) {
    Axes axes = chooseaxes(rx, ry);
    int16_t width = axes.xmajor ? axes.major : axes.minor;
    int16_t height = axes.xmajor ? axes.minor : axes.major;
    if (insiderows(x, y, width, height))
        outline<InsidePixels>(x, y, axes, color);
    else
        outline<ClippedPixels>(x, y, axes, color);
}

// The outer rows are drawn only when their row is about to move: in the x-major case that row is
// the scaled d, in the y-major case b itself. Each row is stored once, at its widest (FillRows).
void fillellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color) {
    Axes axes = chooseaxes(rx, ry);
    FillRows rows(x, y, axes.xmajor ? axes.major : axes.minor, axes.xmajor ? axes.minor : axes.major,
                  color);
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(axes.major << 6);
    int16_t na = 0;
    int16_t nb = roundfixed(int16_t(iy));
    int16_t nc = 0;
    int16_t nd = scaled(nb, axes);
    for (;;) {
        int16_t a = na;
        int16_t b = nb;
        int16_t c = nc;
        int16_t d = nd;
        circlestep(ix, iy, axes.bymajor);
        na = roundfixed(int16_t(ix));
        nb = roundfixed(int16_t(iy));
        nc = scaled(na, axes);
        nd = scaled(nb, axes);
        if (axes.xmajor) {
            rows.middle(b, c);
            rows.outer(a, d, d != nd);
        } else {
            rows.middle(d, a);
            rows.outer(c, b, b != nb);
        }
        if (b <= a) break;
    }
    rows.finish();
}
