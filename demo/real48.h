// The 48-bit real of realcircle, in integer arithmetic: for the machines without a coprocessor.
//
// A value is a sign, an exponent and a 40-bit significand whose leading one is the hidden bit of
// the stored form (sign, 8-bit exponent, 39 fraction bits). Here the significand is kept whole,
// leading one included, in the low 40 bits of a 64-bit word, and the exponent unbiased: the value
// is significand * 2^(exponent - 39), and the significand 0 is the number 0.
//
// Every addition, subtraction and division rounds its result to 40 significant bits, to nearest,
// halves away from zero. Before an addition or subtraction the operand with the smaller exponent
// is shifted right to the other's, and of the bits it shifts out only 8 are kept, below the last
// significant bit of the larger one: the rest are dropped, with no sticky bit. Conversion from a
// 16-bit integer is exact; conversion to an integer truncates toward zero into 32 bits.
//
// The exponent is kept in 16 bits here and never packed into the stored form's 8, so there is
// no overflow or underflow to handle: realcircle's values stay below 2^12 in magnitude, far inside
// the 8-bit range.
//
// 64-bit words on the 386 are register pairs: additions, subtractions and shifts are a few
// instructions each, but a 64-bit division would be a library call that the real-mode build does
// not have. Division therefore works by 16-bit digits when the divisor's significand has no more
// than 16 significant bits (every division realcircle makes: the divisor is its radius), and bit
// by bit otherwise.
#pragma once

#include <stdint.h>

struct Real48 {
    uint64_t significand;  // 0, or from 2^39 up to 2^40 - 1
    int16_t exponent;      // unbiased
    bool negative;
};

namespace real48 {

constexpr int SignificantBits = 40;
constexpr int GuardBits = 8;  // kept below the larger operand's last bit when aligning
constexpr uint64_t Top = uint64_t(1) << (SignificantBits - 1);
constexpr uint64_t Limit = uint64_t(1) << SignificantBits;

// The number of significant bits of v (0 for 0).
constexpr int bitlength(uint64_t v) { return v ? 64 - __builtin_clzll(v) : 0; }

// s (not 0) times 2^(e - 39 - shift) as a real: s's bits above the 40 it keeps are rounded off by
// the first bit dropped (a half or more goes up in magnitude), and a significand that rounding
// carries to 2^40 moves to the next exponent. Fewer than 40 bits are moved up, which is exact.
constexpr Real48 normalize(uint64_t s, int16_t e, int shift, bool negative) {
    int extra = bitlength(s) - SignificantBits;
    int16_t exponent = int16_t(e - shift + extra);
    if (extra > 0) {
        uint64_t half = (s >> (extra - 1)) & 1;
        s = (s >> extra) + half;
        if (s == Limit) {
            s >>= 1;
            ++exponent;
        }
    } else {
        s <<= -extra;
    }
    return Real48{s, exponent, negative};
}

}  // namespace real48

constexpr Real48 toreal(int16_t v) {
    if (v == 0) return Real48{0, 0, false};
    int32_t w = v;
    bool negative = w < 0;
    uint64_t m = uint64_t(negative ? -w : w);
    return real48::normalize(m, real48::SignificantBits - 1, 0, negative);
}

// a + b. The larger magnitude comes first; the other is aligned to it with 8 guard bits, its
// lower bits dropped, and the sum or difference of the two 48-bit significands is rounded.
constexpr Real48 add(Real48 a, Real48 b) {
    using namespace real48;
    if (b.significand == 0) return a;
    if (a.significand == 0) return b;
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
        Real48 t = a;
        a = b;
        b = t;
    }
    uint64_t big = a.significand << GuardBits;
    int distance = a.exponent - b.exponent;
    uint64_t small =
        distance >= SignificantBits + GuardBits ? 0 : (b.significand << GuardBits) >> distance;
    uint64_t s = a.negative == b.negative ? big + small : big - small;
    if (s == 0) return Real48{0, 0, false};
    return normalize(s, a.exponent, GuardBits, a.negative);
}

constexpr Real48 negate(Real48 a) {
    if (a.significand) a.negative = !a.negative;
    return a;
}

constexpr Real48 subtract(Real48 a, Real48 b) { return add(a, negate(b)); }

namespace real48 {

// floor(n * 2^41 / d) for significands n and d (both from 2^39 to 2^40 - 1): 41 or 42 bits,
// enough to round a 40-bit quotient, since a half or more is all the rounding asks.
constexpr uint64_t quotient(uint64_t n, uint64_t d) {
    int zeros = __builtin_ctzll(d);
    uint64_t odd = d >> zeros;
    if (odd < 0x10000) {
        // n * 2^(41 - zeros) / odd (zeros is 24 or more): at most 57 bits over a 16-bit divisor,
        // four 16-bit digits, each a 32-bit division.
        uint64_t wide = n << (41 - zeros);
        uint32_t divisor = uint32_t(odd);
        uint32_t rest = 0;
        uint64_t q = 0;
        for (int digit = 3; digit >= 0; --digit) {
            uint32_t current = (rest << 16) | uint32_t((wide >> (16 * digit)) & 0xffff);
            q = (q << 16) | (current / divisor);
            rest = current % divisor;
        }
        return q;
    }
    uint64_t q = 0;
    uint64_t rest = n;
    for (int i = 0; i <= 41; ++i) {
        q <<= 1;
        if (rest >= d) {
            rest -= d;
            q |= 1;
        }
        rest <<= 1;
    }
    return q;
}

}  // namespace real48

// a / b, b not 0.
constexpr Real48 divide(Real48 a, Real48 b) {
    using namespace real48;
    if (a.significand == 0) return a;
    uint64_t q = quotient(a.significand, b.significand);
    return normalize(q, int16_t(a.exponent - b.exponent + SignificantBits - 1), 41,
                     a.negative != b.negative);
}

// Toward zero, into 32 bits.
constexpr int32_t truncate32(Real48 a) {
    using namespace real48;
    int shift = a.exponent - (SignificantBits - 1);
    uint32_t m;
    if (a.significand == 0 || shift <= -SignificantBits) {
        m = 0;
    } else if (shift < 0) {
        m = uint32_t(a.significand >> -shift);
    } else {
        m = uint32_t(a.significand << (shift > 24 ? 24 : shift));
    }
    return a.negative ? int32_t(0u - m) : int32_t(m);
}
