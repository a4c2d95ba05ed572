// fillellipse's rows, stored once each when its walk ends (FillRows, fill_rows.h).
#include "fill_rows.h"

#ifndef DEMO_RECORDED_PRIMITIVES

namespace {

// The rows from offset first to last, from row y in the direction step (320 down, -320 up),
// clipped as putrow clips them, or not at all where every column of the shape is on the screen.
template <bool Inside>
[[gnu::always_inline]] inline void storehalf(FrameMemory fb, int16_t x, int16_t y, int first,
                                             int last, int16_t step, int16_t color,
                                             const int16_t* widths) {
    if (first > last) return;
    uint16_t at = uint16_t(uint16_t(y + (step > 0 ? first : -first)) * uint16_t(ScreenWidth));
    for (int v = first; v <= last; ++v, at = uint16_t(at + step)) {
        int16_t w = widths[v];
        if (w < 0) continue;
        int16_t x1 = wrap16(x - w);
        int16_t x2 = wrap16(x + w);
        if (!Inside && !clipcolumns(x1, x2)) continue;
        fillrun(fb + uint16_t(at + uint16_t(x1)), uint8_t(color), uint16_t(x2 - x1 + 1));
    }
}

[[gnu::always_inline]] inline void storeboth(int16_t x, int16_t y, int16_t reach, int16_t top,
                                             int16_t color, const int16_t* widths) {
    FrameMemory fb = framebuffer;
    // The offsets whose rows lie on the screen, below (y + v) and above (y - v) the centre, in
    // int, where no sum wraps (a wrapped row would lie off the screen as well).
    int firstbelow = y < 0 ? -y : 0;
    int lastbelow = y + top > ScreenHeight - 1 ? ScreenHeight - 1 - y : top;
    int firstabove = y > ScreenHeight - 1 ? y - (ScreenHeight - 1) : 1;
    int lastabove = y - top < 0 ? y : top;
    if (x >= reach && x + reach <= ScreenWidth - 1) {
        storehalf<true>(fb, x, y, firstbelow, lastbelow, ScreenWidth, color, widths);
        storehalf<true>(fb, x, y, firstabove, lastabove, -ScreenWidth, color, widths);
    } else {
        storehalf<false>(fb, x, y, firstbelow, lastbelow, ScreenWidth, color, widths);
        storehalf<false>(fb, x, y, firstabove, lastabove, -ScreenWidth, color, widths);
    }
}

#ifdef DEMO_WIDE_STORES
DEMO_WIDE_STORES void widestoreboth(int16_t x, int16_t y, int16_t reach, int16_t top,
                                    int16_t color, const int16_t* widths) {
    storeboth(x, y, reach, top, color, widths);
}
#endif

}  // namespace

void storespans(int16_t x, int16_t y, int16_t reach, int16_t top, int16_t color,
                const int16_t* widths) {
#ifdef DEMO_WIDE_STORES
    if (widestores()) return widestoreboth(x, y, reach, top, color, widths);
#endif
    storeboth(x, y, reach, top, color, widths);
}

#endif
