// Circles walked by the rotation step: in real numbers and in 10.6 fixed point over a whole
// turn, and in fixed point over one eighth mirrored eight ways.
#include "circles.h"

#include "drawing.h"
#include "fill_rows.h"
#include "fixed_point.h"
#include "real48.h"

namespace {

// realcircle's limit: 44 * r, its point count, still fits 16 bits. Beyond it the count would
// wrap negative or small, so larger radii are drawn at this one.
constexpr int16_t MaxRealRadius = 744;

// Points of the whole-turn routines: (44 * r) div 7, a little short of 2 pi r.
constexpr int16_t turnpoints(int16_t r) { return int16_t(wrap16(44 * r) / 7); }

// The real arithmetic of realcircle, twice: the machine's double (on the PC the coprocessor's),
// whose 53 significant bits land on the same pixels as the 48-bit real the walk was written for,
// and that 48-bit real in integer arithmetic (real48.h). The centre and the radius are converted
// once; conversion is exact, so the sums and quotients are those of a conversion at every point.
struct HardwareReal {
    using Number = double;
    static Number from(int16_t v) { return v; }
    static Number plus(Number a, Number b) { return a + b; }
    static Number minus(Number a, Number b) { return a - b; }
    // A division stays a division: a multiply by 1 / r rounds differently.
    static Number over(Number a, Number b) { return a / b; }
    static int32_t truncated(Number a) { return int32_t(a); }
};

struct SoftwareReal {
    using Number = Real48;
    static Number from(int16_t v) { return toreal(v); }
    static Number plus(Number a, Number b) { return add(a, b); }
    static Number minus(Number a, Number b) { return subtract(a, b); }
    static Number over(Number a, Number b) { return divide(a, b); }
    static int32_t truncated(Number a) { return truncate32(a); }
};

// Kept out of line, so that no coprocessor instruction of the double walk is moved into the
// code that runs without one.
template <typename Real>
__attribute__((noinline)) void walkreal(int16_t x, int16_t y, int16_t r, int16_t color) {
    FrameMemory fb = framebuffer;
    const typename Real::Number cx = Real::from(x);
    const typename Real::Number cy = Real::from(y);
    const typename Real::Number dr = Real::from(r);
    typename Real::Number fx = Real::from(0);
    typename Real::Number fy = dr;
    int16_t n = turnpoints(r);
    for (int16_t i = 1; i <= n; ++i) {
        // Truncate the screen coordinate, not the offset; low 16 bits of the 32-bit result.
        int16_t column = int16_t(Real::truncated(Real::plus(cx, fx)));
        int16_t row = int16_t(Real::truncated(Real::plus(cy, fy)));
        plotpixel(fb, column, row, color);
        fx = Real::plus(fx, Real::over(fy, dr));
        fy = Real::minus(fy, Real::over(fx, dr));
    }
}

}  // namespace

bool realinsoftware = false;

void realcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    if (r < 1) r = 1;
    if (r > MaxRealRadius) r = MaxRealRadius;
    if (realinsoftware)
        walkreal<SoftwareReal>(x, y, r, color);
    else
        walkreal<HardwareReal>(x, y, r, color);
}

void fixedcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
    const RadiusDivisor byr(r);
    FrameMemory fb = framebuffer;
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(r << 6);
    int16_t n = turnpoints(r);
    for (int16_t i = 1; i <= n; ++i) {
        // Truncating division, not a floor: negative offsets land one pixel nearer the centre.
        plotpixel(fb, wrap16(x + int16_t(ix) / 64), wrap16(y + int16_t(iy) / 64), color);
        circlestep(ix, iy, byr);
    }
}

namespace {

template <typename Pixels>
[[gnu::always_inline]] inline void outline(int16_t x, int16_t y, int16_t r, int16_t color) {
    const RadiusDivisor byr(r);
    FrameMemory fb = framebuffer;
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(r << 6);
    for (;;) {
        int16_t a = roundfixed(int16_t(ix));
        int16_t b = roundfixed(int16_t(iy));
        Pixels::mirrored(fb, x, y, a, b, color);
        Pixels::mirrored(fb, x, y, b, a, color);
        circlestep(ix, iy, byr);
        if (b <= a) break;  // the diagonal: the last pass is drawn
    }
}

}  // namespace

// A circle wholly on the screen is drawn without the pixel test.
void circle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
    if (insiderows(x, y, r, r))
        outline<InsidePixels>(x, y, r, color);
    else
        outline<ClippedPixels>(x, y, r, color);
}

namespace {

// Four rows per pass. The step comes before the rows, so that the fast build knows which pass is
// the last with its b.
template <typename Rows>
[[gnu::always_inline]] inline void simplefilldisc(int16_t x, int16_t y, int16_t r, int16_t color) {
    const RadiusDivisor byr(r);
    CrossRows<Rows> rows = crossrows<Rows>(x, y, color);
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(r << 6);
    int16_t before = -1;
    for (;;) {
        int16_t a = roundfixed(int16_t(ix));
        int16_t b = roundfixed(int16_t(iy));
        circlestep(ix, iy, byr);
        bool ends = b <= a;
        if (lastpass(b, roundfixed(int16_t(iy)), ends)) rows.outer(a, b);
        if (firstpass(a, before)) rows.middle(b, a);
        if (ends) break;
    }
}

// As simplefilldisc, but the outer rows (at y +- b) are drawn only on the last pass that has
// their b, where they are widest: a look-ahead of one step tells when b is about to change.
template <typename Rows>
[[gnu::always_inline]] inline void filldisc(int16_t x, int16_t y, int16_t r, int16_t color) {
    const RadiusDivisor byr(r);
    CrossRows<Rows> rows = crossrows<Rows>(x, y, color);
    WalkOffset ix = 0;
    WalkOffset iy = int16_t(r << 6);
    int16_t na = roundfixed(int16_t(ix));
    int16_t nb = roundfixed(int16_t(iy));
    int16_t before = -1;
    for (;;) {
        int16_t a = na;
        int16_t b = nb;
        circlestep(ix, iy, byr);
        na = roundfixed(int16_t(ix));
        nb = roundfixed(int16_t(iy));
        if (firstpass(a, before)) rows.middle(b, a);
        if (b != nb) rows.outer(a, b);
        if (b <= a) break;
    }
}

// Each fill's two walks, for shapes wholly on the screen and for the others; on x86-64 hosts a
// second build of both with 32-byte stores.
[[gnu::always_inline]] inline void simplefilldiscs(int16_t x, int16_t y, int16_t r,
                                                   int16_t color) {
    if (insiderows(x, y, r, r))
        simplefilldisc<InsideRows>(x, y, r, color);
    else
        simplefilldisc<ClippedRows>(x, y, r, color);
}
[[gnu::always_inline]] inline void filldiscs(int16_t x, int16_t y, int16_t r, int16_t color) {
    if (insiderows(x, y, r, r))
        filldisc<InsideRows>(x, y, r, color);
    else
        filldisc<ClippedRows>(x, y, r, color);
}
#ifdef DEMO_WIDE_STORES
DEMO_WIDE_STORES void widesimplefilldiscs(int16_t x, int16_t y, int16_t r, int16_t color) {
    simplefilldiscs(x, y, r, color);
}
DEMO_WIDE_STORES void widefilldiscs(int16_t x, int16_t y, int16_t r, int16_t color) {
    filldiscs(x, y, r, color);
}
#endif

}  // namespace

void simplefillcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
#ifdef DEMO_WIDE_STORES
    if (widestores()) return widesimplefilldiscs(x, y, r, color);
#endif
    simplefilldiscs(x, y, r, color);
}

void fillcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
#ifdef DEMO_WIDE_STORES
    if (widestores()) return widefilldiscs(x, y, r, color);
#endif
    filldiscs(x, y, r, color);
}
