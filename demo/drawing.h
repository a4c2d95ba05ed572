// How the shape routines reach the frame buffer.
//
// storepixel and storerow hold the rules of putpixel and putrow once, inline, so that the
// innermost operation of every outline and fill is a test and a store with no call. The routines
// plot through plotpixel and plotrow. A test build defines DEMO_RECORDED_PRIMITIVES, which turns
// each plot into a real call of putpixel or putrow, so that a recorder linked in their place sees
// every call in order; fastline stores in place in both builds, as it must.
#pragma once

#include <stdint.h>

#include "frame_buffer.h"

// One pixel behind the screen test. Unsigned comparisons reject negative values too: their
// two's-complement form is 32768 or more. The offset y * 320 + x is formed from shifts.
static inline void storepixel(FrameMemory fb, int16_t x, int16_t y, int16_t color) {
    uint16_t ux = uint16_t(x);
    uint16_t uy = uint16_t(y);
    if (ux >= uint16_t(ScreenWidth) || uy >= uint16_t(ScreenHeight)) return;
    fb[uint16_t(ux + (uy << 8) + (uy << 6))] = uint8_t(color);
}

// n bytes of one colour from p. Plain host memory gets the library's block fill; the display
// memory of a real-mode build is reached through its own pointer type, one byte at a time.
static inline void fillbytes(uint8_t* p, uint8_t c, uint16_t n) { __builtin_memset(p, c, n); }
template <typename Memory>
static inline void fillbytes(Memory p, uint8_t c, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) p[i] = c;
}

// One run of row y from x1 to x2, ends in either order. The row gets one unsigned test; the
// columns are compared as signed values so that a run starting left of the screen is clipped,
// not dropped.
static inline void storerow(FrameMemory fb, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    if (uint16_t(y) >= uint16_t(ScreenHeight)) return;
    if (x1 > x2) {
        int16_t t = x1;
        x1 = x2;
        x2 = t;
    }
    if (x2 < 0 || x1 > ScreenWidth - 1) return;
    if (x1 < 0) x1 = 0;
    if (x2 > ScreenWidth - 1) x2 = ScreenWidth - 1;
    uint16_t at = uint16_t(uint16_t(y) * uint16_t(ScreenWidth) + uint16_t(x1));
    uint16_t n = uint16_t(x2 - x1 + 1);
    fillbytes(fb + at, uint8_t(color), n);
}

#ifdef DEMO_RECORDED_PRIMITIVES
static inline void plotpixel(FrameMemory, int16_t x, int16_t y, int16_t color) {
    putpixel(x, y, color);
}
static inline void plotrow(FrameMemory, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    putrow(x1, x2, y, color);
}
#else
static inline void plotpixel(FrameMemory fb, int16_t x, int16_t y, int16_t color) {
    storepixel(fb, x, y, color);
}
static inline void plotrow(FrameMemory fb, int16_t x1, int16_t x2, int16_t y, int16_t color) {
    storerow(fb, x1, x2, y, color);
}
#endif
