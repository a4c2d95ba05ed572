// The counting build's window: the demo's shape routines compiled a second time (inside
// namespace counted, bench/counted_shapes.cpp) against this header instead of the platform's,
// so that every byte they store passes through countstore. A byte store through the window, a
// block fill and the clear are all counted here, each pixel as one store however the build
// groups them, and the window remembers which offsets the current shape has touched.
// Included only inside namespace counted, after <stdint.h>.
#pragma once

#include <stdint.h>

struct CountedWindow {
    uint8_t pixels[65536];   // what the routines stored
    uint8_t touched[65536];  // 1 where the current shape has stored
    uint16_t order[65536];   // the offsets touched, in the order first touched
    uint32_t distinct;       // entries of order
    uint64_t stores;         // every byte stored, the repeats too
};
extern CountedWindow countedwindow;

static inline void countstore(uint16_t at, uint8_t v) {
    CountedWindow& w = countedwindow;
    w.pixels[at] = v;
    ++w.stores;
    if (!w.touched[at]) {
        w.touched[at] = 1;
        w.order[w.distinct++] = at;
    }
}

struct CountedByte {
    uint16_t at;
    void operator=(uint8_t v) const { countstore(at, v); }
};

// An offset into the window, used the way the routines use a pointer to it.
struct CountingMemory {
    uint16_t at;
    CountingMemory operator+(uint16_t n) const { return {uint16_t(at + n)}; }
    CountedByte operator[](uint16_t n) const { return {uint16_t(at + n)}; }
};
using FrameMemory = CountingMemory;

// drawing.h's block fills, found before its own by overload resolution.
static inline void fillbytes(CountingMemory p, uint8_t c, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) countstore(uint16_t(p.at + i), c);
}
static inline void zerowindow(CountingMemory fb) {
    for (uint32_t i = 0; i < 65536u; ++i) fb[uint16_t(i)] = 0;
}
