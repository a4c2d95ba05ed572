// The short cuts of the drawing routines leave exactly the bytes of the plain steps: the
// reciprocal division, the block fills, the axis-aligned lines and the pairs of rows of the fills
// that are clipped once.
#include <gtest/gtest.h>

#include <random>

#include "circles.h"
#include "ellipses.h"
#include "fixed_point.h"
#include "lines.h"
#include "window.h"

namespace {

// Every dividend the walks can meet: any 16-bit offset in the step, and in the ellipse scaling
// every product of a rounded offset (0 to 1023) and a minor radius no larger than the divisor.
TEST(RadiusDivisor, TruncatesLikeTheDivisionForEveryDividendMet) {
    for (int32_t r = 1; r <= MaxFixedRadius; ++r) {
        const RadiusDivisor byr{int16_t(r)};
        for (int32_t v = -32768; v <= 1023 * r; ++v) {
            if (byr.divide(v) != v / r) FAIL() << v << " / " << r;
        }
    }
}

// The wide step gives the values of the 16-bit one, step for step, for more than a whole turn
// at every radius: the walk never leaves 16 bits, so nothing wraps in either.
TEST(RadiusDivisor, WideStepFollowsTheSixteenBitStepAtEveryRadius) {
    for (int16_t r = 1; r <= MaxFixedRadius; ++r) {
        const RadiusDivisor byr{r};
        int16_t ix = 0, iy = int16_t(r << 6);
        WalkOffset wx = ix, wy = iy;
        for (int step = 0; step < 8 * r + 8; ++step) {
            circlestep(ix, iy, byr);
            circlestep(wx, wy, byr);
            if (wx != ix || wy != iy) FAIL() << "radius " << r << " step " << step;
        }
    }
}

// Every run of row 5, each start and length, with the rest of the row and its neighbours kept.
TEST(PutrowFill, EveryStartAndLengthWritesItsRunAndNothingElse) {
    fillwindow(0xAA);
    for (int16_t x1 = 0; x1 < 320; ++x1) {
        for (int16_t x2 = x1; x2 < 320; ++x2) {
            putrow(x1, x2, 5, 0x107);
            for (int x = 0; x < 320; ++x) {
                uint8_t expected = x >= x1 && x <= x2 ? 7 : 0xAA;
                if (framebuffer[5 * 320 + x] != expected) FAIL() << x1 << ".." << x2 << " at " << x;
            }
            if (framebuffer[4 * 320 + 319] != 0xAA || framebuffer[6 * 320] != 0xAA)
                FAIL() << x1 << ".." << x2 << " left its row";
            for (int x = x1; x <= x2; ++x) framebuffer[5 * 320 + x] = 0xAA;
        }
    }
}

// Horizontal and vertical fastlines are single runs and columns; line still walks every pixel.
TEST(FastPaths, AxisAlignedFastlinesMatchTheWalkOfLine) {
    const int16_t values[] = {-32768, -32767, -300, -1, 0, 1, 57, 199, 200, 319, 320, 32766, 32767};
    for (int16_t fixed : values) {
        for (int16_t from : values) {
            for (int16_t to : values) {
                auto walked = windowafter([&] { line(from, fixed, to, fixed, 300); });
                ASSERT_EQ(windowafter([&] { fastline(from, fixed, to, fixed, 300); }), walked)
                    << "row " << fixed << " from " << from << " to " << to;
                walked = windowafter([&] { line(fixed, from, fixed, to, 300); });
                ASSERT_EQ(windowafter([&] { fastline(fixed, from, fixed, to, 300); }), walked)
                    << "column " << fixed << " from " << from << " to " << to;
            }
        }
    }
}

// With both ends on the screen, fastline places each pixel from its number instead of walking to
// it. Every length and slope a line on the screen can have, in each of the four directions, from
// the corner that leaves room for it: drawn by one routine and erased by the other, both ways
// round, the window must come back blank (a pixel that one of them has and the other has not
// stays lit). The window is checked after each column of lengths; a failure names the first line
// of that column that differs.
TEST(FastPaths, OnScreenFastlinesMatchTheWalkAtEverySlope) {
    const int directions[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    auto blank = [] {
        for (uint32_t i = 0; i < 64000; ++i)
            if (framebuffer[i] != 0) return false;
        return true;
    };
    fillwindow(0);
    for (const auto& d : directions) {
        const int16_t x1 = int16_t(d[0] > 0 ? 0 : 319), y1 = int16_t(d[1] > 0 ? 0 : 199);
        for (int adx = 0; adx < 320; ++adx) {
            const int16_t x2 = int16_t(x1 + d[0] * adx);
            for (int ady = 0; ady < 200; ++ady) {
                const int16_t y2 = int16_t(y1 + d[1] * ady);
                fastline(x1, y1, x2, y2, 7);
                line(x1, y1, x2, y2, 0);
                line(x1, y1, x2, y2, 9);
                fastline(x1, y1, x2, y2, 0);
            }
            if (blank()) continue;
            for (int ady = 0; ady < 200; ++ady) {
                const int16_t y2 = int16_t(y1 + d[1] * ady);
                auto walked = windowafter([&] { line(x1, y1, x2, y2, 7); });
                ASSERT_EQ(windowafter([&] { fastline(x1, y1, x2, y2, 7); }), walked)
                    << x1 << "," << y1 << " to " << x2 << "," << y2;
            }
            FAIL() << "the lines from " << x1 << "," << y1 << " to column " << x2;
        }
    }
}

// fillrect clips its rows once; the rows of simplefillrect are each walked pixel by pixel,
// through the end rows of the 16-bit range.
TEST(FastPaths, FillrectRowsOffTheScreenAndAtTheEndsOfTheRange) {
    const int16_t rows[] = {-32768, -5, 0, 1, 198, 199, 200, 32767};
    const int16_t columns[][2] = {{-3, 4}, {318, 322}, {5, -9}, {330, 321}, {100, 100}};
    for (int16_t y1 : rows) {
        for (int16_t y2 : rows) {
            for (const auto& x : columns) {
                auto walked = windowafter([&] { simplefillrect(x[0], y1, x[1], y2, 9); });
                ASSERT_EQ(windowafter([&] { fillrect(x[0], y1, x[1], y2, 9); }), walked)
                    << x[0] << "," << y1 << " " << x[1] << "," << y2;
            }
        }
    }
}

// fillellipse as its steps read, each row through putrow.
void plainfillellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color) {
    rx = fixedradius(rx);
    ry = fixedradius(ry);
    bool xmajor = rx > ry;
    int32_t major = xmajor ? rx : ry, minor = xmajor ? ry : rx;
    auto scaled = [&](int16_t v) { return int16_t(int32_t(v) * minor / major); };
    int16_t ix = 0, iy = int16_t(major << 6);
    int16_t na = 0, nb = roundfixed(iy), nc = 0, nd = scaled(nb);
    for (;;) {
        int16_t a = na, b = nb, c = nc, d = nd;
        ix = wrap16(ix + iy / major);
        iy = wrap16(iy - ix / major);
        na = roundfixed(ix), nb = roundfixed(iy), nc = scaled(na), nd = scaled(nb);
        int16_t mid = xmajor ? b : d, midrow = xmajor ? c : a;
        int16_t out = xmajor ? a : c, outrow = xmajor ? d : b;
        putrow(wrap16(x - mid), wrap16(x + mid), wrap16(y + midrow), color);
        putrow(wrap16(x - mid), wrap16(x + mid), wrap16(y - midrow), color);
        if (xmajor ? d != nd : b != nb) {
            putrow(wrap16(x - out), wrap16(x + out), wrap16(y + outrow), color);
            putrow(wrap16(x - out), wrap16(x + out), wrap16(y - outrow), color);
        }
        if (b <= a) break;
    }
}

TEST(FastPaths, FillellipseLeavesTheBytesOfItsPlainSteps) {
    const int16_t centres[][2] = {{160, 100}, {3, 196}};
    for (const auto& c : centres) {
        for (int16_t rx = 1; rx <= 59; ++rx) {
            for (int16_t ry = 1; ry <= 59; ++ry) {
                auto plain = windowafter([&] { plainfillellipse(c[0], c[1], rx, ry, 33); });
                ASSERT_EQ(windowafter([&] { fillellipse(c[0], c[1], rx, ry, 33); }), plain)
                    << c[0] << "," << c[1] << " " << rx << "x" << ry;
            }
        }
    }
    // Wrapping centres, radii past the supported range and below the floor.
    std::mt19937 random(4);
    for (int i = 0; i < 1000; ++i) {
        int16_t x = int16_t(random()), y = int16_t(i % 2 ? random() % 400 - 100 : random());
        int16_t rx = int16_t(i % 3 ? random() % 700 - 50 : random());
        int16_t ry = int16_t(i % 5 ? random() % 700 - 50 : random());
        auto plain = windowafter([&] { plainfillellipse(x, y, rx, ry, 33); });
        ASSERT_EQ(windowafter([&] { fillellipse(x, y, rx, ry, 33); }), plain)
            << x << "," << y << " " << rx << "x" << ry;
    }
}

// simplefillcircle and fillcircle as their steps read, each row through putrow.
void plainsimplefillcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
    int16_t ix = 0, iy = int16_t(r << 6);
    for (;;) {
        int16_t a = roundfixed(ix), b = roundfixed(iy);
        for (auto [h, v] : {std::pair{a, b}, {a, int16_t(-b)}, {b, a}, {b, int16_t(-a)}})
            putrow(wrap16(x - h), wrap16(x + h), wrap16(y + v), color);
        ix = wrap16(ix + iy / r);
        iy = wrap16(iy - ix / r);
        if (b <= a) break;
    }
}

void plainfillcircle(int16_t x, int16_t y, int16_t r, int16_t color) {
    r = fixedradius(r);
    int16_t ix = 0, iy = int16_t(r << 6);
    int16_t na = roundfixed(ix), nb = roundfixed(iy);
    for (;;) {
        int16_t a = na, b = nb;
        ix = wrap16(ix + iy / r);
        iy = wrap16(iy - ix / r);
        na = roundfixed(ix), nb = roundfixed(iy);
        putrow(wrap16(x - b), wrap16(x + b), wrap16(y + a), color);
        putrow(wrap16(x - b), wrap16(x + b), wrap16(y - a), color);
        if (b != nb) {
            putrow(wrap16(x - a), wrap16(x + a), wrap16(y + b), color);
            putrow(wrap16(x - a), wrap16(x + a), wrap16(y - b), color);
        }
        if (b <= a) break;
    }
}

// circle and ellipse as their steps read, each point through putpixel.
void plainellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color) {
    rx = fixedradius(rx);
    ry = fixedradius(ry);
    bool xmajor = rx > ry;
    int32_t major = xmajor ? rx : ry, minor = xmajor ? ry : rx;
    int16_t ix = 0, iy = int16_t(major << 6);
    for (;;) {
        int16_t a = roundfixed(ix), b = roundfixed(iy);
        int16_t c = int16_t(a * minor / major), d = int16_t(b * minor / major);
        int16_t h1 = xmajor ? a : c, v1 = xmajor ? d : b, h2 = xmajor ? b : d, v2 = xmajor ? c : a;
        for (auto [h, v] : {std::pair{h1, v1}, {h2, v2}})
            for (auto [sh, sv] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})
                putpixel(wrap16(x + sh * h), wrap16(y + sv * v), color);
        ix = wrap16(ix + iy / major);
        iy = wrap16(iy - ix / major);
        if (b <= a) break;
    }
}

// The outlines draw a shape wholly on the screen without the pixel test: the same bytes as the
// plain steps, on the screen, across its edges and at wrapping centres (circle is ellipse with
// equal radii).
TEST(FastPaths, OutlinesLeaveTheBytesOfTheirPlainStepsAtEveryEdge) {
    const int16_t centres[][2] = {{160, 100}, {0, 100},  {319, 100},   {160, 0},
                                  {160, 199}, {5, 194},  {-20, 50},    {340, 150},
                                  {100, -30}, {200, 230}, {32767, 100}, {100, -32768}};
    const int16_t radii[] = {-5, 0, 1, 2, 5, 50, 99, 100, 160, 511, 512};
    for (const auto& c : centres) {
        for (int16_t rx : radii) {
            auto plain = windowafter([&] { plainellipse(c[0], c[1], rx, rx, 21); });
            ASSERT_EQ(windowafter([&] { circle(c[0], c[1], rx, 21); }), plain)
                << "circle " << c[0] << "," << c[1] << " r " << rx;
            for (int16_t ry : radii) {
                plain = windowafter([&] { plainellipse(c[0], c[1], rx, ry, 21); });
                ASSERT_EQ(windowafter([&] { ellipse(c[0], c[1], rx, ry, 21); }), plain)
                    << "ellipse " << c[0] << "," << c[1] << " " << rx << "x" << ry;
            }
        }
    }
}

// The fills store each row once, at its widest, and where the whole shape is on the screen with
// no test: the same bytes as their plain steps, at the centre, across every edge and corner, off
// the screen, at centres whose runs wrap at 16 bits, for the radii below the floor, the sizes
// measured, the largest supported and past it, and an ellipse's two orders of axes.
TEST(FastPaths, FillsLeaveTheBytesOfTheirPlainStepsAtEveryEdge) {
    const int16_t centres[][2] = {
        {160, 100}, {0, 100},     {319, 100},    {160, 0},      {160, 199},   {0, 0},
        {319, 199}, {-20, 50},    {340, 150},    {100, -30},    {200, 230},   {5, 194},
        {32767, 100}, {-32768, 100}, {100, 32767}, {100, -32768}, {32700, 32700}, {-32700, 150}};
    const int16_t radii[] = {-5, 0, 1, 2, 5, 50, 99, 200, 511, 512, 32767};
    for (const auto& c : centres) {
        for (int16_t r : radii) {
            const char* where = "fillcircle";
            auto plain = windowafter([&] { plainfillcircle(c[0], c[1], r, 21); });
            ASSERT_EQ(windowafter([&] { fillcircle(c[0], c[1], r, 21); }), plain)
                << where << " " << c[0] << "," << c[1] << " r " << r;
            plain = windowafter([&] { plainsimplefillcircle(c[0], c[1], r, 21); });
            ASSERT_EQ(windowafter([&] { simplefillcircle(c[0], c[1], r, 21); }), plain)
                << "simplefillcircle " << c[0] << "," << c[1] << " r " << r;
            for (int16_t other : radii) {
                for (auto sizes : {std::pair{r, other}, {other, r}}) {
                    int16_t rx = sizes.first, ry = sizes.second;
                    plain = windowafter([&] { plainfillellipse(c[0], c[1], rx, ry, 21); });
                    ASSERT_EQ(windowafter([&] { fillellipse(c[0], c[1], rx, ry, 21); }), plain)
                        << "fillellipse " << c[0] << "," << c[1] << " " << rx << "x" << ry;
                }
            }
        }
    }
}

// Where the two kinds of row meet at the end of the walk depends on the radii alone: every
// radius of the circles, and a spread of the ellipses' pairs past the demo's, with the centre
// placed so that the rows where they meet are on the screen.
TEST(FastPaths, FillsMeetTheirOuterRowsAsThePlainStepsDoAtEveryRadius) {
    for (int16_t r = 1; r <= MaxFixedRadius; ++r) {
        int16_t y = int16_t(r < 140 ? 100 : 100 - r * 7 / 10);
        auto plain = windowafter([&] { plainfillcircle(160, y, r, 9); });
        ASSERT_EQ(windowafter([&] { fillcircle(160, y, r, 9); }), plain) << r;
        plain = windowafter([&] { plainsimplefillcircle(160, y, r, 9); });
        ASSERT_EQ(windowafter([&] { simplefillcircle(160, y, r, 9); }), plain) << r;
    }
    for (int16_t major = 60; major <= MaxFixedRadius; major = int16_t(major + 13)) {
        for (int16_t minor = 1; minor <= major; minor = int16_t(minor + 11)) {
            for (auto radii : {std::pair{major, minor}, {minor, major}}) {
                int16_t rx = radii.first, ry = radii.second;
                int16_t y = int16_t(ry < 140 ? 100 : 100 - ry * 7 / 10);
                auto plain = windowafter([&] { plainfillellipse(160, y, rx, ry, 9); });
                ASSERT_EQ(windowafter([&] { fillellipse(160, y, rx, ry, 9); }), plain)
                    << rx << "x" << ry;
            }
        }
    }
}

}  // namespace
