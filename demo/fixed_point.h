// The number formats of the shape routines: 16-bit working values and 10.6 fixed point.
//
// Every value the routines keep is 16 bits wide, as in the registers the article was written
// for. C++ widens each operand to int, so every result that can leave the 16-bit range goes back
// through wrap16; C++20 defines that conversion as wrapping modulo 2^16.
#pragma once

#include <stdint.h>

constexpr int16_t wrap16(int32_t v) { return int16_t(v); }

// Radii the fixed-point walks support: 64 * r + 32 still fits a signed 16-bit value. Larger
// radii would overflow the walk and, for some of them, keep it from ever reaching its end, so
// they are drawn at this radius instead.
constexpr int16_t MaxFixedRadius = 511;

// The radius floor of every circle and ellipse routine, then the limit above.
constexpr int16_t fixedradius(int16_t r) {
    if (r < 1) r = 1;
    if (r > MaxFixedRadius) r = MaxFixedRadius;
    return r;
}

// A 10.6 value rounded to a whole pixel: add a half, then shift as an unsigned value, so that a
// negative sum comes out as a large positive number rather than as -1.
constexpr int16_t roundfixed(int16_t v) { return int16_t(uint16_t(v + 32) >> 6); }

#if defined(DEMO_HARDWARE_DIVIDE)
// The real-mode build divides as the article does. On the 386 idiv is the quickest way to the
// truncating quotient, and the walk stays in 16-bit registers, one division per half step.
struct RadiusDivisor {
    int16_t r;
    constexpr explicit RadiusDivisor(int16_t radius) : r(radius) {}
    constexpr int32_t divide(int32_t v) const { return v / r; }
};

constexpr void circlestep(int16_t& ix, int16_t& iy, const RadiusDivisor& d) {
    ix = wrap16(ix + iy / d.r);
    iy = wrap16(iy - ix / d.r);
}

using WalkOffset = int16_t;
#else
// Truncating division by a radius from 1 to 511, as a multiply by a reciprocal worked out once
// per shape: the walks divide by the same radius at every step, and a multiply and a shift cost a
// fraction of a divide. m is floor(2^30 / r) + 1, that is 2^30 / r + e with 0 < e <= 1, so
// v * m / 2^30 = v / r + v * e / 2^30, which differs from v / r by less than 1/r whenever
// |v| < 2^30 / r. A quotient v / r is a whole number or at least 1/r away from one, so the shift
// (a floor) gives floor(v / r) for v >= 0, and for v < 0 one less than ceil(v / r), which adding
// 1 puts right. That covers every 16-bit v and every product of the ellipse scaling (an offset
// below 1024 times a minor radius no larger than r); tests/demo check both ranges against the
// division for every radius.
struct RadiusDivisor {
    int32_t m;
    constexpr explicit RadiusDivisor(int16_t r) : m(int32_t((int32_t(1) << 30) / r + 1)) {}
    constexpr int32_t divide(int32_t v) const { return below(v) + roundup(v); }
    constexpr int32_t below(int32_t v) const { return int32_t((int64_t(v) * m) >> 30); }
    static constexpr int32_t roundup(int64_t v) { return v < 0 ? 1 : 0; }
};

// One step of the walk round a circle of radius r: the point turns by about 1/r radian,
// counter-clockwise on the screen. The second line uses the ix just changed, which keeps the
// walk on a closed curve. Division truncates toward zero, like the 8086's idiv. The correction
// for a negative dividend is added before the product arrives, so that each half of the step
// waits only for its multiply and shift.
constexpr void circlestep(int16_t& ix, int16_t& iy, const RadiusDivisor& r) {
    ix = wrap16((ix + RadiusDivisor::roundup(iy)) + r.below(iy));
    iy = wrap16((iy - RadiusDivisor::roundup(ix)) - r.below(ix));
}

// The same step on offsets held in the machine's own word. For every radius from 1 to 511 the
// walk's offsets stay within 16 bits for a whole turn and beyond (the largest, 32706, comes at
// 511; tests/demo follow every radius), so no sum ever wraps and the values are those of the
// 16-bit step. Without the sign extension after every 16-bit sum, each half of the step is one
// multiply, one shift and one addition: the chain of steps that every walk waits on. The walks
// keep ix and iy in this form and take their 16-bit values (int16_t(ix)) where they use them.
using WalkOffset = intptr_t;
constexpr void circlestep(WalkOffset& ix, WalkOffset& iy, const RadiusDivisor& r) {
    ix = (ix + RadiusDivisor::roundup(iy)) + WalkOffset((int64_t(iy) * r.m) >> 30);
    iy = (iy - RadiusDivisor::roundup(ix)) - WalkOffset((int64_t(ix) * r.m) >> 30);
}
#endif
