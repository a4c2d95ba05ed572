// Properties over every radius the demo uses, over seeded random calls, and over arguments far
// outside the supported ranges.
#include <gtest/gtest.h>

#include <random>

#include "circles.h"
#include "ellipses.h"
#include "lines.h"
#include "window.h"

namespace {

bool contains(const PixelSet& outer, const PixelSet& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

TEST(CircleProperties, FillsAgreeAndHoldTheOutline) {
    for (int16_t r = 1; r <= 511; r = int16_t(r < 60 ? r + 1 : r + 29)) {
        PixelSet outline = drawn([&] { circle(160, 100, r, 1); });
        PixelSet fast = drawn([&] { fillcircle(160, 100, r, 1); });
        EXPECT_EQ(drawn([&] { simplefillcircle(160, 100, r, 1); }), fast) << r;
        EXPECT_TRUE(contains(fast, outline)) << r;
    }
}

// Whether the sweep over the radius pairs of the demo takes (rx, ry). The sanitizer and debug
// builds take every 23rd pair in sweep order, which meets every rx and every ry on both sides of
// the diagonal, and the four corners; the other builds take all 3,481.
bool sweeps([[maybe_unused]] int rx, [[maybe_unused]] int ry) {
#ifdef ISSUE_SAMPLED_SWEEPS
    bool corner = (rx == 1 || rx == 59) && (ry == 1 || ry == 59);
    return corner || ((rx - 1) * 59 + (ry - 1)) % 23 == 0;
#else
    return true;
#endif
}

TEST(EllipseProperties, ExactExtentsAndOneSymmetricRunPerRow) {
    const int x = 160, y = 100;
    for (int rx = 1; rx <= 59; ++rx) {
        for (int ry = 1; ry <= 59; ++ry) {
            if (!sweeps(rx, ry)) continue;
            PixelSet outline = drawn([&] { ellipse(x, y, rx, ry, 1); });
            PixelSet fill = drawn([&] { fillellipse(x, y, rx, ry, 1); });
            ASSERT_TRUE(contains(fill, outline)) << rx << "x" << ry;
            for (const PixelSet* set : {&outline, &fill}) {
                int left = 320, right = -1, top = 200, bottom = -1;
                for (auto [px, py] : *set) {
                    left = std::min(left, px), right = std::max(right, px);
                    top = std::min(top, py), bottom = std::max(bottom, py);
                }
                ASSERT_EQ(left, x - rx) << rx << "x" << ry;
                ASSERT_EQ(right, x + rx) << rx << "x" << ry;
                ASSERT_EQ(top, y - ry) << rx << "x" << ry;
                ASSERT_EQ(bottom, y + ry) << rx << "x" << ry;
            }
            for (int row = y - ry; row <= y + ry; ++row) {
                int half = 0;
                while (fill.count({x + half + 1, row})) ++half;
                PixelSet run = box(x - half, row, x + half, row);
                PixelSet inrow;
                for (int c = 0; c < 320; ++c)
                    if (fill.count({c, row})) inrow.emplace(c, row);
                ASSERT_EQ(inrow, run) << rx << "x" << ry << " row " << row;
            }
        }
    }
}

// Slow and fast variants leave the same window for arguments of every kind: on the screen, off
// it, and ends in either order.
TEST(VariantProperties, SlowAndFastTwinsAgreeOnRandomCalls) {
    std::mt19937 random(1994);
    auto coordinate = [&] {
        switch (random() % 4) {
        case 0: return int16_t(int(random() % 1200) - 440);
        case 1: return int16_t(int(random() % 65536) - 32768);
        default: return int16_t(random() % 320);
        }
    };
    for (int i = 0; i < 3000; ++i) {
        int16_t x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        int16_t color = int16_t(random());
        auto slow = windowafter([&] { line(x1, y1, x2, y2, color); });
        ASSERT_EQ(windowafter([&] { fastline(x1, y1, x2, y2, color); }), slow)
            << x1 << "," << y1 << " " << x2 << "," << y2;
        // simplefillrect tests every pixel of every row, so its corners stay near the screen.
        int16_t ry1 = int16_t(y1 % 300), ry2 = int16_t(y2 % 300);
        int16_t rx1 = int16_t(x1 % 700), rx2 = int16_t(x2 % 700);
        auto rows = windowafter([&] { fillrect(rx1, ry1, rx2, ry2, color); });
        ASSERT_EQ(windowafter([&] { simplefillrect(rx1, ry1, rx2, ry2, color); }), rows)
            << rx1 << "," << ry1 << " " << rx2 << "," << ry2;
        int16_t r = int16_t(int(random() % 140) - 20);
        auto disc = windowafter([&] { fillcircle(x1, y1, r, color); });
        ASSERT_EQ(windowafter([&] { simplefillcircle(x1, y1, r, color); }), disc)
            << x1 << "," << y1 << " r " << r;
    }
}

// Whatever the radius, every routine ends and writes nothing past the picture.
TEST(OutOfRange, AnyRadiusEndsAndStaysInThePicture) {
    using Circle = void (*)(int16_t, int16_t, int16_t, int16_t);
    const Circle circles[] = {realcircle, fixedcircle, circle, simplefillcircle, fillcircle};
    std::vector<int16_t> radii = {-32768, -1000, -1, 0, 1023, 1025, 32767};
    for (int r = 500; r <= 32767; r += 211) radii.push_back(int16_t(r));
    const int16_t centres[][2] = {{160, 100}, {-32768, -32768}, {32767, 0}, {-500, 199}};
    fillwindow(0);
    for (int16_t r : radii) {
        for (const auto& c : centres) {
            for (Circle draw : circles) draw(c[0], c[1], r, 7);
            ellipse(c[0], c[1], r, int16_t(r / 3), 7);
            fillellipse(c[0], c[1], int16_t(r / 5), r, 7);
            ellipse(c[0], c[1], r, r, 7);
        }
        ASSERT_TRUE(pastpictureis(0)) << r;
    }
}

}  // namespace
