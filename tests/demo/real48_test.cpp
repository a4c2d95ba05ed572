// The 48-bit real in integer arithmetic: its rounding and alignment on a table of cases, and
// realcircle drawn with it against realcircle drawn with double.
#include <gtest/gtest.h>

#include <cmath>

#include "circles.h"
#include "primitive_recorder.h"
#include "real48.h"

namespace {

constexpr uint64_t Top = uint64_t(1) << 39;

Real48 real(uint64_t significand, int exponent, bool negative = false) {
    return Real48{significand, int16_t(exponent), negative};
}

// The exact value, for the comparisons with double (40 bits fit its 53).
double value(Real48 a) {
    double v = std::ldexp(double(a.significand), a.exponent - 39);
    return a.negative ? -v : v;
}

void expectreal(Real48 got, Real48 want, const char* what) {
    EXPECT_EQ(got.significand, want.significand) << what;
    if (want.significand == 0) return;
    EXPECT_EQ(got.exponent, want.exponent) << what;
    EXPECT_EQ(got.negative, want.negative) << what;
}

TEST(Real48, ConvertsSixteenBitIntegersExactly) {
    for (int v : {1, -1, 2, 3, 744, -744, 32767, -32768, 12345})
        EXPECT_EQ(value(toreal(int16_t(v))), double(v)) << v;
    expectreal(toreal(1), real(Top, 0), "1");
    expectreal(toreal(-32768), real(Top, 15, true), "-32768");
    EXPECT_EQ(toreal(0).significand, 0u);
}

TEST(Real48, RoundsEachResultToFortyBitsHalvesAwayFromZero) {
    struct Case {
        const char* what;
        Real48 got, want;
    } cases[] = {
        // 1/3 = 1.0101...b x 2^-2: the first bit dropped is 1, so the last kept one goes up.
        {"1/3", divide(toreal(1), toreal(3)), real(0xaaaaaaaaab, -2)},
        {"-1/3", divide(toreal(-1), toreal(3)), real(0xaaaaaaaaab, -2, true)},
        {"1/-3", divide(toreal(1), toreal(-3)), real(0xaaaaaaaaab, -2, true)},
        {"2/3", divide(toreal(2), toreal(3)), real(0xaaaaaaaaab, -1)},
        // 1/7 = 1.001001...b: the bits dropped start 00, so it is cut.
        {"1/7", divide(toreal(1), toreal(7)), real(0x9249249249, -3)},
        {"10/7", divide(toreal(10), toreal(7)), real(0xb6db6db6db, 0)},
        {"1/744", divide(toreal(1), toreal(744)), real(0xb02c0b02c1, -10)},
        // A divisor of more than 16 significant bits takes the bit-by-bit division.
        {"(1/3)/(1/7)", divide(real(0xaaaaaaaaab, -2), real(0x9249249249, -3)),
         real(0x9555555556, 1)},
        {"0/5", divide(toreal(0), toreal(5)), real(0, 0)},
        {"744/744", divide(toreal(744), toreal(744)), real(Top, 0)},
        // Exact halves: 2^39 + 0.5 goes to 2^39 + 1 (to even would stay), 2^39 + 1.5 to 2^39 + 2.
        {"2^39 + 1/2", add(real(Top, 39), real(Top, -1)), real(Top + 1, 39)},
        {"-2^39 - 1/2", add(real(Top, 39, true), real(Top, -1, true)), real(Top + 1, 39, true)},
        {"2^39 + 1 + 1/2", add(real(Top + 1, 39), real(Top, -1)), real(Top + 2, 39)},
        {"1/2 + 2^39", add(real(Top, -1), real(Top, 39)), real(Top + 1, 39)},
        // A carry out of the top bit moves the exponent up.
        {"(2^40 - 1) + 1/2", add(real(2 * Top - 1, 39), real(Top, -1)), real(Top, 40)},
        {"3 + 5", add(toreal(3), toreal(5)), real(Top, 3)},
        {"3 - 5", subtract(toreal(3), toreal(5)), real(Top, 1, true)},
        {"5 - 5", subtract(toreal(5), toreal(5)), real(0, 0)},
        // Cancellation: fewer than 40 bits are left and moved up exactly.
        {"(2^39 + 1) - 2^39", subtract(real(Top + 1, 39), real(Top, 39)), real(Top, 0)},
    };
    for (const Case& c : cases) expectreal(c.got, c.want, c.what);
}

TEST(Real48, AlignmentKeepsEightBitsBelowTheLargerOperand) {
    // 2^39 has its last bit at 2^0; of 2^-1 + 2^-10 only the bits down to 2^-8 are kept, so the
    // difference below is a tie and goes away from zero, where the exact difference
    // 2^39 + 1/2 - 2^-10 would round to 2^39.
    Real48 tiny = add(real(Top, -1), real(Top, -10));
    expectreal(subtract(real(Top + 1, 39), tiny), real(Top + 1, 39), "2^39 + 1 - (1/2 + 2^-10)");
    // Bits wholly below the eight are dropped: 2^39 + 2^-9 is 2^39.
    expectreal(add(real(Top, 39), real(Top, -9)), real(Top, 39), "2^39 + 2^-9");
    expectreal(add(real(Top, 39), real(Top, -8)), real(Top, 39), "2^39 + 2^-8");
    expectreal(add(real(Top, 39), real(Top, -1)), real(Top + 1, 39), "2^39 + 2^-1");
    // Far below: nothing is left of the smaller operand.
    expectreal(add(real(Top, 39), real(Top, -100)), real(Top, 39), "2^39 + 2^-100");
    expectreal(subtract(real(Top, 39), real(Top, -100)), real(Top, 39), "2^39 - 2^-100");
}

TEST(Real48, TruncatesTowardZeroIntoThirtyTwoBits) {
    struct Case {
        Real48 a;
        int32_t want;
    } cases[] = {
        {divide(toreal(29), toreal(10)), 2},
        {divide(toreal(-29), toreal(10)), -2},
        {divide(toreal(-3), toreal(5)), 0},
        {divide(toreal(3), toreal(5)), 0},
        {toreal(0), 0},
        {toreal(-32768), -32768},
        {add(toreal(32767), toreal(32767)), 65534},
        {real(Top, -100), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(truncate32(c.a), c.want) << value(c.a);
}

// realcircle's walk, in double and in the 48-bit real, radius by radius.
struct Walk {
    std::vector<double> hardware, software;  // fx, fy of every point, in turn
};

Walk walk(int r) {
    Walk w;
    double dr = r, dx = 0, dy = r;
    Real48 sr = toreal(int16_t(r)), sx = toreal(0), sy = sr;
    int n = int16_t(44 * r) / 7;
    for (int i = 0; i < n; ++i) {
        w.hardware.insert(w.hardware.end(), {dx, dy});
        w.software.insert(w.software.end(), {value(sx), value(sy)});
        dx += dy / dr;
        dy -= dx / dr;
        sx = add(sx, divide(sy, sr));
        sy = subtract(sy, divide(sx, sr));
    }
    return w;
}

// A proof for every centre from -1024 to 1023 on both axes: realcircle adds a whole number to
// each offset and truncates the sum. If the two offsets are the same whole number, both sums are
// exact. Otherwise, if both lie in the same whole-number interval and at least 2^-28 from its
// ends, no rounding of a sum below 2^12 in magnitude (at most half of 2^-28 in the 48-bit real,
// far less in double) can carry either across a whole number or across 0, and both truncate to
// the same column or row.
TEST(RealcircleInSoftware, OffsetsAgreeWithDoubleBeyondEveryRoundingOfTheSum) {
    const double margin = std::ldexp(1.0, -28);
    double closest = 1;
    for (int r = 1; r <= 744; ++r) {
        Walk w = walk(r);
        ASSERT_EQ(w.hardware.size(), w.software.size());
        for (size_t i = 0; i < w.hardware.size(); ++i) {
            double h = w.hardware[i], s = w.software[i];
            if (h == std::floor(h) || s == std::floor(s)) {
                ASSERT_EQ(h, s) << "radius " << r << " value " << i;
                continue;
            }
            ASSERT_EQ(std::floor(h), std::floor(s)) << "radius " << r << " value " << i;
            for (double v : {h, s}) {
                double apart = std::min(v - std::floor(v), std::ceil(v) - v);
                closest = std::min(closest, apart);
                ASSERT_GT(apart, margin) << "radius " << r << " value " << i;
            }
        }
    }
    // How close the walk comes to a whole number: the margin above has room to spare.
    EXPECT_GT(closest, 2 * margin);
}

// The routine itself, both ways, for every radius it supports, at centres on the screen, at its
// corners and edges and around it.
TEST(RealcircleInSoftware, DrawsThePointsOfDoubleAtEveryRadius) {
    const int16_t centres[][2] = {{160, 100}, {0, 0},       {319, 199},
                                  {-1, 200},  {-300, -250}, {700, 500}};
    for (int16_t r = 1; r <= 744; ++r) {
        for (auto [x, y] : centres) {
            realinsoftware = false;
            auto hardware = callsof([x = x, y = y, r] { realcircle(x, y, r, 7); });
            realinsoftware = true;
            auto software = callsof([x = x, y = y, r] { realcircle(x, y, r, 7); });
            realinsoftware = false;
            ASSERT_EQ(software, hardware) << "radius " << r << " centre " << x << "," << y;
        }
    }
}

}  // namespace
