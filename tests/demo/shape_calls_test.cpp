// The calls of putpixel and putrow that each routine makes, in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "circles.h"
#include "ellipses.h"
#include "lines.h"
#include "primitive_recorder.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points points(const std::vector<PrimitiveCall>& calls) {
    Points p;
    for (const PrimitiveCall& c : calls) {
        EXPECT_FALSE(c.row);
        p.emplace_back(c.a, c.b);
    }
    return p;
}

// Offsets from (x, y) of each putpixel call.
Points offsets(const std::vector<PrimitiveCall>& calls, int x, int y) {
    Points p = points(calls);
    for (auto& [px, py] : p) px -= x, py -= y;
    return p;
}

using CircleRoutine = void (*)(int16_t, int16_t, int16_t, int16_t);
const std::pair<const char*, CircleRoutine> CircleRoutines[] = {
    {"realcircle", realcircle},
    {"fixedcircle", fixedcircle},
    {"circle", circle},
    {"simplefillcircle", simplefillcircle},
    {"fillcircle", fillcircle}};

TEST(LineCalls, WalkInOrderFromTheFirstEndPoint) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
    } cases[] = {
        {7, 9, 7, 9, {{7, 9}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        // The error test comes before the minor addition: the second pixel has moved on y.
        {0, 0, 5, 4, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}},
        // No exchange of the end points: the reverse walk picks other pixels.
        {5, 4, 0, 0, {{5, 4}, {4, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {4, 9, 5, 9, {{4, 9}, {5, 9}}},
        {4, 9, 4, 10, {{4, 9}, {4, 10}}},
        {2, 0, 0, 5, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}, {0, 5}}},
    };
    for (const Case& c : cases) {
        auto calls = callsof([&] { line(c.x1, c.y1, c.x2, c.y2, 300); });
        EXPECT_EQ(points(calls), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        for (const PrimitiveCall& call : calls) EXPECT_EQ(call.color, 300);
    }
}

TEST(LineCalls, OnePixelPerStepOfTheMajorAxis) {
    const int16_t ends[][4] = {{0, 0, 319, 199},  {319, 0, 0, 199},   {-10, 100, 400, 100},
                               {5, -300, 9, 500}, {100, 100, -7, 93}, {-32768, 0, 32767, 3}};
    for (const auto& e : ends) {
        auto p = points(callsof([&] { line(e[0], e[1], e[2], e[3], 1); }));
        int adx = std::abs(e[2] - e[0]), ady = std::abs(e[3] - e[1]);
        ASSERT_EQ(int(p.size()), std::max(adx, ady) + 1);
        EXPECT_EQ(p.front(), std::make_pair(int(e[0]), int(e[1])));
        EXPECT_EQ(p.back(), std::make_pair(int(e[2]), int(e[3])));
        for (size_t i = 1; i < p.size(); ++i) {
            int mx = std::abs(p[i].first - p[i - 1].first),
                my = std::abs(p[i].second - p[i - 1].second);
            EXPECT_EQ(std::max(mx, my), 1);
            EXPECT_LE(std::min(mx, my), 1);
        }
    }
}

TEST(RectangleCalls, FillrectDrawsOneSortedRowLoopOfPutrow) {
    auto calls = callsof([] { fillrect(30, 12, -4, 9, 7); });
    std::vector<PrimitiveCall> expected;
    for (int16_t y = 9; y <= 12; ++y) expected.push_back(rowcall(30, -4, y, 7));
    EXPECT_EQ(calls, expected);
    // The last row is tested after it is drawn: 32767 ends the loop.
    EXPECT_EQ(callsof([] { fillrect(0, 32765, 5, 32767, 1); }).size(), 3u);
    EXPECT_EQ(callsof([] { fillrect(0, 32767, 5, -32768, 1); }).size(), 65536u);
}

TEST(CircleCalls, RadiusOneWholeTurnPlotsSixPointsInOrder) {
    const Points expected = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};
    EXPECT_EQ(offsets(callsof([] { realcircle(50, 60, 1, 3); }), 50, 60), expected);
    EXPECT_EQ(offsets(callsof([] { fixedcircle(50, 60, 1, 3); }), 50, 60), expected);
}

TEST(CircleCalls, RadiusTwoWholeTurnsDifferByTruncation) {
    const Points real = {{0, 2},  {1, 1},   {1, 0},   {2, -1}, {1, -2}, {1, -2},
                         {0, -3}, {-1, -2}, {-2, -1}, {-3, 0}, {-2, 1}, {-2, 1}};
    const Points fixed = {{0, 2},  {1, 1},  {1, 0},  {2, 0},  {1, -1}, {1, -1},
                          {0, -2}, {0, -1}, {-1, 0}, {-2, 0}, {-1, 1}, {-1, 1}};
    EXPECT_EQ(offsets(callsof([] { realcircle(3, 3, 2, 1); }), 3, 3), real);
    EXPECT_EQ(offsets(callsof([] { fixedcircle(3, 3, 2, 1); }), 3, 3), fixed);
}

TEST(CircleCalls, WholeTurnPointCounts) {
    for (auto [r, n] : {std::pair{1, 6}, {10, 62}, {49, 308}}) {
        EXPECT_EQ(callsof([r = r] { realcircle(160, 100, r, 1); }).size(), size_t(n)) << r;
        EXPECT_EQ(callsof([r = r] { fixedcircle(160, 100, r, 1); }).size(), size_t(n)) << r;
    }
}

TEST(CircleCalls, RealcircleTruncatesTheScreenCoordinate) {
    // Its 33rd point lies near column -0.6, which truncates to column 0.
    auto calls = callsof([] { realcircle(0, 100, 10, 1); });
    ASSERT_GE(calls.size(), 33u);
    EXPECT_EQ(calls[32].a, 0);
    EXPECT_EQ(calls[32].b, 90);  // just past the top
}

// The whole walk at the demo's largest radius with the centre in column 0, where the left half's
// columns truncate toward zero. Each step from one point to the next is written as a key of the
// numeric keypad: 8 up, 2 down, 4 left, 6 right, 7 9 1 3 the diagonals, 5 no move. Dividing by
// a multiply with 1 / r instead of by r moves the second point already.
TEST(CircleCalls, RealcircleAtRadius49FromColumn0) {
    const std::string steps =
        "95666666696669669669696686996959969599959986899868989898868988988889888888889788"
        "88888878888788784887878757877578747874874748477474574744744744474444444472444444"
        "44424441441441414151414142141241151124211215121212125122122212222222221322222222"
        "3222322232622323232623326323623623636236363653636636636663666666663";
    Points expected = {{0, 149}};
    for (char key : steps) {
        int k = key - '1';  // 0 .. 8, bottom row of the keypad first
        expected.emplace_back(expected.back().first + k % 3 - 1,
                              expected.back().second + 1 - k / 3);
    }
    EXPECT_EQ(points(callsof([] { realcircle(0, 100, 49, 5); })), expected);
}

TEST(CircleCalls, RadiusOneCircleIsSixteenCallsOnFourPoints) {
    auto p = offsets(callsof([] { circle(9, 9, 1, 1); }), 9, 9);
    ASSERT_EQ(p.size(), 16u);
    for (auto [dx, dy] : p) EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << dx << "," << dy;
}

TEST(CircleCalls, EighthWalkPasses) {
    for (auto [r, passes] : {std::pair{3, 3}, {10, 9}, {49, 40}}) {
        EXPECT_EQ(callsof([r = r] { circle(160, 100, r, 1); }).size(), size_t(8 * passes)) << r;
        EXPECT_EQ(callsof([r = r] { simplefillcircle(160, 100, r, 1); }).size(),
                  size_t(4 * passes));
    }
}

TEST(CircleCalls, FillcircleAtRadiusThree) {
    const int16_t x = 100, y = 50;
    const std::vector<PrimitiveCall> expected = {
        rowcall(x - 3, x + 3, y, 5),     rowcall(x - 3, x + 3, y, 5),
        rowcall(x - 3, x + 3, y + 1, 5), rowcall(x - 3, x + 3, y - 1, 5),
        rowcall(x - 1, x + 1, y + 3, 5), rowcall(x - 1, x + 1, y - 3, 5),
        rowcall(x - 2, x + 2, y + 2, 5), rowcall(x - 2, x + 2, y - 2, 5),
        rowcall(x - 2, x + 2, y + 2, 5), rowcall(x - 2, x + 2, y - 2, 5)};
    EXPECT_EQ(callsof([&] { fillcircle(x, y, 3, 5); }), expected);
}

TEST(CircleCalls, FillcircleSkipsTheRepeatedOuterRows) {
    for (auto [r, fast, simple] : {std::tuple{3, 10, 12}, {10, 26, 36}, {49, 110, 160}}) {
        EXPECT_EQ(callsof([r = r] { fillcircle(160, 100, r, 1); }).size(), size_t(fast)) << r;
        EXPECT_EQ(callsof([r = r] { simplefillcircle(160, 100, r, 1); }).size(), size_t(simple))
            << r;
    }
}

TEST(CircleCalls, RadiusFloorIsOne) {
    for (auto [name, draw] : CircleRoutines) {
        auto one = callsof([draw = draw] { draw(20, 30, 1, 2); });
        for (int16_t r : {0, -1, -49, -32768})
            EXPECT_EQ(callsof([draw = draw, r] { draw(20, 30, r, 2); }), one) << name << " " << r;
    }
}

TEST(CircleCalls, RadiiPastTheFixedPointRangeDrawTheLargestSupported) {
    // 1023 and 1025 would never end in 16 bits; every radius past 511 draws radius 511.
    for (auto [name, draw] : CircleRoutines) {
        if (draw == realcircle) continue;
        auto largest = callsof([draw = draw] { draw(160, 100, 511, 2); });
        for (int16_t r : {512, 1023, 1025, 32767})
            EXPECT_EQ(callsof([draw = draw, r] { draw(160, 100, r, 2); }), largest)
                << name << " " << r;
    }
    auto largest = callsof([] { realcircle(160, 100, 744, 2); });
    EXPECT_EQ(largest.size(), 4676u);
    for (int16_t r : {745, 1490, 32767})
        EXPECT_EQ(callsof([&] { realcircle(160, 100, r, 2); }), largest) << r;
}

TEST(EllipseCalls, EqualRadiiMakeTheCallsOfTheCircleRoutines) {
    for (int16_t r = -2; r <= 600; r = int16_t(r < 60 ? r + 1 : r + 37)) {
        EXPECT_EQ(callsof([&] { ellipse(150, 90, r, r, 9); }),
                  callsof([&] { circle(150, 90, r, 9); }))
            << r;
        EXPECT_EQ(callsof([&] { fillellipse(150, 90, r, r, 9); }),
                  callsof([&] { fillcircle(150, 90, r, 9); }))
            << r;
    }
}

TEST(EllipseCalls, CallCounts) {
    EXPECT_EQ(callsof([] { ellipse(100, 100, 4, 2, 1); }).size(), 32u);
    struct {
        int16_t rx, ry;
        size_t rows;
    } fills[] = {{4, 2, 10}, {2, 4, 12}, {30, 20, 64}, {59, 59, 132}};
    for (auto f : fills)
        EXPECT_EQ(callsof([&] { fillellipse(160, 100, f.rx, f.ry, 1); }).size(), f.rows)
            << f.rx << "x" << f.ry;
}

TEST(EllipseCalls, RadiusFloorAndLimit) {
    auto unit = callsof([] { ellipse(40, 40, 1, 1, 3); });
    EXPECT_EQ(callsof([] { ellipse(40, 40, 0, -7, 3); }), unit);
    EXPECT_EQ(callsof([] { fillellipse(40, 40, -32768, 0, 3); }),
              callsof([] { fillellipse(40, 40, 1, 1, 3); }));
    EXPECT_EQ(callsof([] { ellipse(40, 40, 30000, 20, 3); }),
              callsof([] { ellipse(40, 40, 511, 20, 3); }));
    EXPECT_EQ(callsof([] { fillellipse(40, 40, 20, 9999, 3); }),
              callsof([] { fillellipse(40, 40, 20, 511, 3); }));
}

}  // namespace
