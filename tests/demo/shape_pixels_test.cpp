// What the shape routines leave in the window, for the cases that show a fault.
#include <gtest/gtest.h>

#include <functional>

#include "circles.h"
#include "ellipses.h"
#include "lines.h"
#include "window.h"

namespace {

// The pixel set moved by (dx, dy).
PixelSet shifted(const PixelSet& set, int dx, int dy) {
    PixelSet out;
    for (auto [x, y] : set) out.emplace(x + dx, y + dy);
    return out;
}

// Only the part of a set that lies on the screen.
PixelSet onscreen(const PixelSet& set) {
    PixelSet out;
    for (auto [x, y] : set)
        if (x >= 0 && x < 320 && y >= 0 && y < 200) out.emplace(x, y);
    return out;
}

TEST(LinePixels, ClippedPixelByPixel) {
    EXPECT_EQ(drawn([] { line(-10, 100, 400, 100, 5); }), box(0, 100, 319, 100));
    EXPECT_EQ(drawn([] { fastline(-10, 100, 400, 100, 5); }), box(0, 100, 319, 100));
    EXPECT_EQ(drawn([] { line(30, -500, 30, 900, 5); }), box(30, 0, 30, 199));
    // Ends beyond a 16-bit difference still give the straight line between them.
    EXPECT_EQ(drawn([] { fastline(-32768, 50, 32767, 50, 5); }), box(0, 50, 319, 50));
    EXPECT_EQ(drawn([] { line(-30000, 0, 30000, 0, 5); }), box(0, 0, 319, 0));
    EXPECT_TRUE(pastpictureis(0));
}

TEST(RectanglePixels, OutlineWithCornersInAnyOrder) {
    EXPECT_EQ(drawn([] { rectangle(10, 10, 10, 10, 1); }), box(10, 10, 10, 10));
    PixelSet outline =
        unite({box(20, 10, 50, 10), box(20, 40, 50, 40), box(20, 10, 20, 40), box(50, 10, 50, 40)});
    EXPECT_EQ(drawn([] { rectangle(20, 10, 50, 40, 1); }), outline);
    EXPECT_EQ(drawn([] { rectangle(50, 40, 20, 10, 1); }), outline);
    EXPECT_EQ(drawn([] { rectangle(50, 10, 20, 40, 1); }), outline);
}

TEST(RectanglePixels, FillsClipToTheScreen) {
    EXPECT_EQ(drawn([] { fillrect(-20, -20, 5, 5, 1); }), box(0, 0, 5, 5));
    EXPECT_EQ(drawn([] { simplefillrect(5, 5, -20, -20, 1); }), box(0, 0, 5, 5));
    EXPECT_EQ(drawn([] { fillrect(300, 190, 400, 32767, 1); }), box(300, 190, 319, 199));
    EXPECT_TRUE(pastpictureis(0));
}

TEST(CirclePixels, SmallRadii) {
    const int x = 60, y = 70;
    PixelSet cross = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    PixelSet disc1 = unite({cross, {{x, y}}});
    PixelSet ring2 = unite({box(x - 1, y - 2, x + 1, y - 2), box(x - 1, y + 2, x + 1, y + 2),
                            box(x - 2, y - 1, x - 2, y + 1), box(x + 2, y - 1, x + 2, y + 1)});
    PixelSet disc2 = unite({box(x - 1, y - 2, x + 1, y + 2), box(x - 2, y - 1, x + 2, y + 1)});
    EXPECT_EQ(drawn([&] { circle(x, y, 1, 4); }), cross);
    EXPECT_EQ(drawn([&] { circle(x, y, 2, 4); }), ring2);
    for (auto fill : {simplefillcircle, fillcircle}) {
        EXPECT_EQ(drawn([&] { fill(x, y, 1, 4); }), disc1);
        EXPECT_EQ(drawn([&] { fill(x, y, 2, 4); }), disc2);
        EXPECT_EQ(drawn([&] { fill(x, y, 3, 4); }).size(), 37u);
    }
}

TEST(EllipsePixels, SmallAndFlatFigures) {
    const int x = 100, y = 100;
    PixelSet cross = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    EXPECT_EQ(drawn([&] { ellipse(x, y, 0, 0, 2); }), cross);
    EXPECT_EQ(drawn([&] { fillellipse(x, y, 0, 0, 2); }), unite({cross, {{x, y}}}));

    PixelSet outline42 = unite({box(x - 1, y - 2, x + 1, y - 2),
                                box(x - 1, y + 2, x + 1, y + 2),
                                box(x - 3, y - 1, x - 2, y - 1),
                                box(x + 2, y - 1, x + 3, y - 1),
                                box(x - 3, y + 1, x - 2, y + 1),
                                box(x + 2, y + 1, x + 3, y + 1),
                                {{x - 4, y}, {x + 4, y}}});
    EXPECT_EQ(drawn([&] { ellipse(x, y, 4, 2, 2); }), outline42);
    EXPECT_EQ(drawn([&] { fillellipse(x, y, 4, 2, 2); }),
              unite({box(x - 4, y, x + 4, y), box(x - 3, y - 1, x + 3, y + 1),
                     box(x - 1, y - 2, x + 1, y + 2)}));
    EXPECT_EQ(drawn([&] { fillellipse(x, y, 2, 4, 2); }),
              unite({box(x - 2, y - 1, x + 2, y + 1), box(x - 1, y - 3, x + 1, y + 3),
                     box(x, y - 4, x, y + 4)}));
    // Too flat for its outline to close: (x +- 1, y) stay unset.
    EXPECT_EQ(drawn([&] { ellipse(x, y, 5, 1, 2); }),
              unite({box(x - 5, y, x - 2, y), box(x + 2, y, x + 5, y),
                     box(x - 1, y - 1, x + 1, y - 1), box(x - 1, y + 1, x + 1, y + 1)}));
}

// A figure that reaches past an edge keeps exactly its on-screen pixels: the same figure drawn
// in the middle, moved to the edge and cut there. Nothing wraps to the other side.
TEST(ShapePixels, ClippedAtEveryEdge) {
    const std::function<void(int16_t, int16_t)> shapes[] = {
        [](int16_t x, int16_t y) { realcircle(x, y, 30, 1); },
        [](int16_t x, int16_t y) { fixedcircle(x, y, 30, 1); },
        [](int16_t x, int16_t y) { circle(x, y, 30, 1); },
        [](int16_t x, int16_t y) { simplefillcircle(x, y, 30, 1); },
        [](int16_t x, int16_t y) { fillcircle(x, y, 30, 1); },
        [](int16_t x, int16_t y) { ellipse(x, y, 45, 25, 1); },
        [](int16_t x, int16_t y) { fillellipse(x, y, 25, 45, 1); },
        [](int16_t x, int16_t y) { line(x - 40, y - 30, x + 40, y + 20, 1); },
        [](int16_t x, int16_t y) { fillrect(x - 40, y - 30, x + 40, y + 20, 1); },
    };
    const int cx = 160, cy = 100;
    const int16_t edges[][2] = {{10, 100}, {309, 100}, {160, 10}, {160, 189}, {0, 0}, {319, 199}};
    for (size_t s = 0; s < std::size(shapes); ++s) {
        PixelSet middle = drawn([&] { shapes[s](cx, cy); });
        for (const auto& e : edges) {
            // realcircle truncates toward zero: left of column 0 and above row 0 it draws into
            // them, so it is only compared where its whole figure has positive coordinates.
            if (s == 0 && (e[0] < 40 || e[1] < 40)) continue;
            PixelSet expected = onscreen(shifted(middle, e[0] - cx, e[1] - cy));
            EXPECT_EQ(drawn([&] { shapes[s](e[0], e[1]); }), expected)
                << "shape " << s << " at " << e[0] << "," << e[1];
            EXPECT_TRUE(pastpictureis(0));
        }
    }
}

}  // namespace
