// How the shape routines reach the frame buffer.
//
// storepixel and storerow hold the rules of putpixel and putrow once, inline, so that the
// innermost operation of every outline and fill is a test and a store with no call. The routines
// plot through plotpixel, plotrow, plotrowpair (the same run in rows y + dy and y - dy, as two
// putrow calls, clipped once) and plotrows (a block of rows, as fillrect's loop of putrow calls,
// clipped once). A test build defines DEMO_RECORDED_PRIMITIVES, which turns
// each plot into a real call of putpixel or putrow, so that a recorder linked in their place sees
// every call in order; fastline stores in place in both builds, as it must.
#pragma once

#include <stdint.h>

#include "fixed_point.h"
#include "frame_buffer.h"

// One pixel behind the screen test. Unsigned comparisons reject negative values too: their
// two's-complement form is 32768 or more. The offset y * 320 + x is formed from shifts.
static inline void storepixel(FrameMemory fb, int16_t x, int16_t y, int16_t color) {
    uint16_t ux = uint16_t(x);
    uint16_t uy = uint16_t(y);
    if (ux >= uint16_t(ScreenWidth) || uy >= uint16_t(ScreenHeight)) return;
    fb[uint16_t(ux + (uy << 8) + (uy << 6))] = uint8_t(color);
}

// n bytes of one colour from p (n from 1 to 320). Host memory: the runs of a shape are mostly
// short, and up to 128 bytes a few overlapping 16-byte stores from both ends (8-, 4- or 1-byte
// stores below 16) cost less than a call of the library's block fill, which takes the longer
// runs. WebAssembly without its SIMD has no 16-byte store, and would store a 16-byte vector a
// byte at a time: there a block is two 8-byte words.
static inline void fillbytes(uint8_t* p, uint8_t c, uint16_t n) {
#if defined(__wasm__) && !defined(__wasm_simd128__)
    struct Bytes16 {
        uint64_t low, high;
    };
#else
    typedef uint8_t Bytes16 __attribute__((vector_size(16)));
#endif
    if (n > 128) {
        __builtin_memset(p, c, n);
        return;
    }
    if (n >= 16) {
#if defined(__wasm__) && !defined(__wasm_simd128__)
        Bytes16 w = {0x0101010101010101u * c, 0x0101010101010101u * c};
#else
        Bytes16 w = {c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c};
#endif
        // Blocks from both ends, overlapping in the middle: 2 up to 32 bytes, 4 up to 64, 8.
        __builtin_memcpy(p, &w, 16);
        __builtin_memcpy(p + n - 16, &w, 16);
        if (n > 32) {
            __builtin_memcpy(p + 16, &w, 16);
            __builtin_memcpy(p + n - 32, &w, 16);
            if (n > 64) {
                __builtin_memcpy(p + 32, &w, 16);
                __builtin_memcpy(p + 48, &w, 16);
                __builtin_memcpy(p + n - 64, &w, 16);
                __builtin_memcpy(p + n - 48, &w, 16);
            }
        }
        return;
    }
    uint64_t v = 0x0101010101010101u * c;
    if (n >= 8) {
        __builtin_memcpy(p, &v, 8);
        __builtin_memcpy(p + n - 8, &v, 8);
    } else if (n >= 4) {
        __builtin_memcpy(p, &v, 4);
        __builtin_memcpy(p + n - 4, &v, 4);
    } else {
        p[0] = c;
        p[n >> 1] = c;
        p[n - 1] = c;
    }
}

#if defined(__clang__)
// Display memory reached through a segment register of its own (an address space, in clang's
// terms): n div 2 word stores with the colour in both bytes, then one byte store if n is odd,
// which is how the PC's display memory is filled a word at a time.
template <int Space>
static inline void fillbytes(volatile uint8_t __attribute__((address_space(Space))) * p, uint8_t c,
                             uint16_t n) {
    using Words = volatile uint16_t __attribute__((address_space(Space)))*;
    Words w = (Words)p;
    uint16_t v = uint16_t(c | (c << 8));
    for (uint16_t i = 0; i < (n >> 1); ++i) w[i] = v;
    if (n & 1) p[n - 1] = c;
}

// The whole window, 32768 word stores of zero from offset 0 up.
template <int Space>
static inline void zerowindow(volatile uint8_t __attribute__((address_space(Space))) * fb) {
    using Words = volatile uint16_t __attribute__((address_space(Space)))*;
    Words w = (Words)fb;
    for (uint16_t i = 0; i < 32768u; ++i) w[i] = 0;
}
#endif
static inline void zerowindow(uint8_t* fb) { __builtin_memset(fb, 0, WindowBytes); }

// The columns of one run, ends in either order, ordered and cut to the screen; false when the
// run lies wholly left or right of it. Signed comparisons, so that a run starting left of the
// screen is clipped, not dropped.
static inline bool clipcolumns(int16_t& x1, int16_t& x2) {
    // The usual run first: left end first and both on the screen, two unsigned comparisons.
    if (uint16_t(x1) <= uint16_t(x2) && uint16_t(x2) < uint16_t(ScreenWidth)) return true;
    if (x1 > x2) {
        int16_t t = x1;
        x1 = x2;
        x2 = t;
    }
    if (x2 < 0 || x1 > ScreenWidth - 1) return false;
    if (x1 < 0) x1 = 0;
    if (x2 > ScreenWidth - 1) x2 = ScreenWidth - 1;
    return true;
}

// One run of row y from x1 to x2, ends in either order. The row gets one unsigned test.
static inline void storerow(FrameMemory fb, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    if (uint16_t(y) >= uint16_t(ScreenHeight)) return;
    if (!clipcolumns(x1, x2)) return;
    uint16_t at = uint16_t(uint16_t(y) * uint16_t(ScreenWidth) + uint16_t(x1));
    fillbytes(fb + at, uint8_t(color), uint16_t(x2 - x1 + 1));
}

// The same run of n bytes (n from 1 to 320) in each of rows rows, one under the other, from p.
// Everywhere but the host, one fillbytes per row.
template <typename Memory>
static inline void fillblock(Memory p, uint8_t c, uint16_t n, uint16_t rows) {
    for (; rows != 0; --rows, p = p + uint16_t(ScreenWidth)) fillbytes(p, c, n);
}

// Host memory: every row of a block starts at the same distance from a 32-byte boundary (320 is
// a multiple of 64), so runs of 32 or more take one unaligned 32-byte store at each end and
// aligned ones between: none of those crosses a cache line, which unaligned stores in the middle
// of a run would do one time in two. In a build for processors that may lack 32-byte stores
// each is two 16-byte ones; see DEMO_WIDE_STORES.
static inline void fillblock(uint8_t* p, uint8_t c, uint16_t n, uint16_t rows) {
    if (n < 32) {
        for (; rows != 0; --rows, p += ScreenWidth) fillbytes(p, c, n);
        return;
    }
#if defined(__wasm__) && !defined(__wasm_simd128__)
    // As in fillbytes: WebAssembly without its SIMD stores 8-byte words.
    struct Bytes32 {
        uint64_t w[4];
    };
    const uint64_t v = 0x0101010101010101u * c;
    Bytes32 w = {{v, v, v, v}};
#else
    typedef uint8_t Bytes32 __attribute__((vector_size(32)));
    Bytes32 w = {c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c,
                 c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c};
#endif
    const uint16_t first = uint16_t(32 - (uintptr_t(p) & 31));  // 1 to 32: the first boundary
    for (; rows != 0; --rows, p += ScreenWidth) {
        uint8_t* const last = p + n - 32;
        __builtin_memcpy(p, &w, 32);
        for (uint8_t* q = p + first; q < last; q += 32) __builtin_memcpy(q, &w, 32);
        __builtin_memcpy(last, &w, 32);
    }
}

// On x86-64 hosts a routine that stores blocks can be built a second time for processors with
// 32-byte stores (DEMO_WIDE_STORES before its definition) and take that build when widestores().
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define DEMO_WIDE_STORES [[gnu::target("avx2")]]
static inline bool widestores() { return __builtin_cpu_supports("avx2"); }
#endif

// One run of n bytes (n from 1 to 320) of a filled shape's row: from 32 bytes on as a block of one
// row, by aligned 32-byte stores where the build has them, which beat both the overlapping
// 16-byte stores and the library's block fill (that a build with 32-byte stores turns into a
// string instruction, slower still).
template <typename Memory>
static inline void fillrun(Memory p, uint8_t c, uint16_t n) {
    if (n >= 32)
        fillblock(p, c, n, 1);
    else
        fillbytes(p, c, n);
}

// The same run in every row from y1 to y2 (y1 <= y2), as that many storerow calls: the columns
// are clipped once and the rows off the screen skipped as a block.
static inline void storerows(FrameMemory fb, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
                             int16_t color) {
    if (y2 < 0 || y1 > ScreenHeight - 1) return;
    if (y1 < 0) y1 = 0;
    if (y2 > ScreenHeight - 1) y2 = ScreenHeight - 1;
    if (!clipcolumns(x1, x2)) return;
    uint16_t at = uint16_t(uint16_t(y1) * uint16_t(ScreenWidth) + uint16_t(x1));
    fillblock(fb + at, uint8_t(color), uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1));
}

// Two runs from x1 to x2 in rows y + dy and y - dy, as two storerow calls: the columns are
// clipped once for both, and row y is stored once when dy is 0. With its two fills it is large
// enough that a compiler left to choose keeps it out of line where it is used several times, so
// it and plotrowpair are inlined by order.
[[gnu::always_inline]] static inline void storerowpair(FrameMemory fb, int16_t x1, int16_t x2,
                                                       int16_t y, int16_t dy, int16_t color) {
    if (!clipcolumns(x1, x2)) return;
    uint16_t n = uint16_t(x2 - x1 + 1);
    uint16_t below = uint16_t(y + dy);
    uint16_t above = uint16_t(y - dy);
    if (below < uint16_t(ScreenHeight))
        fillrun(fb + uint16_t(below * uint16_t(ScreenWidth) + uint16_t(x1)), uint8_t(color), n);
    if (dy != 0 && above < uint16_t(ScreenHeight))
        fillrun(fb + uint16_t(above * uint16_t(ScreenWidth) + uint16_t(x1)), uint8_t(color), n);
}

#ifdef DEMO_RECORDED_PRIMITIVES
static inline void plotpixel(FrameMemory, int16_t x, int16_t y, int16_t color) {
    putpixel(x, y, color);
}
static inline void plotrow(FrameMemory, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    putrow(x1, x2, y, color);
}
static inline void plotrowpair(FrameMemory, int16_t x1, int16_t x2, int16_t y, int16_t dy,
                               int16_t color) {
    putrow(x1, x2, wrap16(y + dy), color);
    putrow(x1, x2, wrap16(y - dy), color);
}
// One putrow per row; the test for the last row comes after it is drawn, so a y2 of 32767 ends.
static inline void plotrows(FrameMemory, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
                            int16_t color) {
    for (int16_t y = y1;; ++y) {
        putrow(x1, x2, y, color);
        if (y == y2) break;
    }
}
#else
static inline void plotpixel(FrameMemory fb, int16_t x, int16_t y, int16_t color) {
    storepixel(fb, x, y, color);
}
static inline void plotrow(FrameMemory fb, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    storerow(fb, x1, x2, y, color);
}
[[gnu::always_inline]] static inline void plotrowpair(FrameMemory fb, int16_t x1, int16_t x2,
                                                      int16_t y, int16_t dy, int16_t color) {
    storerowpair(fb, x1, x2, y, dy, color);
}
static inline void plotrows(FrameMemory fb, int16_t x1, int16_t x2, int16_t y1, int16_t y2,
                            int16_t color) {
    storerows(fb, x1, x2, y1, y2, color);
}
#endif

// The four mirror images of the offsets (h, v) about the centre, in the order the outlines draw
// them: right-below, left-below, right-above, left-above.
static inline void plotmirrored(FrameMemory fb, int16_t x, int16_t y, int16_t h, int16_t v,
                                int16_t color) {
    plotpixel(fb, wrap16(x + h), wrap16(y + v), color);
    plotpixel(fb, wrap16(x - h), wrap16(y + v), color);
    plotpixel(fb, wrap16(x + h), wrap16(y - v), color);
    plotpixel(fb, wrap16(x - h), wrap16(y - v), color);
}

// Whether every row (and every pixel) of a shape reaching rx columns and ry rows from (x, y) lies
// on the screen, where the shape needs no test of its own. The real-mode build keeps one way of
// drawing each shape, with the tests: false there.
constexpr bool insiderows(int16_t x, int16_t y, int16_t rx, int16_t ry) {
#if defined(DEMO_HARDWARE_DIVIDE)
    (void)x, (void)y, (void)rx, (void)ry;
    return false;
#else
    return x >= rx && x + rx <= ScreenWidth - 1 && y >= ry && y + ry <= ScreenHeight - 1;
#endif
}

// The four mirror images of the offsets (h, v) as plotmirrored draws them (ClippedPixels), or for
// a shape wholly on the screen with no test (InsidePixels); the recorded build makes the same
// calls either way.
struct ClippedPixels {
    [[gnu::always_inline]] static inline void mirrored(FrameMemory fb, int16_t x, int16_t y,
                                                       int16_t h, int16_t v, int16_t color) {
        plotmirrored(fb, x, y, h, v, color);
    }
};

#ifdef DEMO_RECORDED_PRIMITIVES
using InsidePixels = ClippedPixels;
#else
struct InsidePixels {
    [[gnu::always_inline]] static inline void mirrored(FrameMemory fb, int16_t x, int16_t y,
                                                       int16_t h, int16_t v, int16_t color) {
        uint16_t at = uint16_t(uint16_t(y) * uint16_t(ScreenWidth) + uint16_t(x));
        uint16_t down = uint16_t(v * ScreenWidth);
        fb[uint16_t(at + down + h)] = uint8_t(color);
        fb[uint16_t(at + down - h)] = uint8_t(color);
        fb[uint16_t(at - down + h)] = uint8_t(color);
        fb[uint16_t(at - down - h)] = uint8_t(color);
    }
};
#endif
