// A double of putpixel and putrow that records every call, in order, instead of drawing. The
// shape routines are built against it with DEMO_RECORDED_PRIMITIVES, so each of their plots is
// a real call that lands here.
#pragma once

#include <stdint.h>

#include <vector>

struct PrimitiveCall {
    bool row;  // putrow(a, b, c, color) when set, else putpixel(a, b, color)
    int16_t a, b, c, color;
    bool operator==(const PrimitiveCall&) const = default;
};

extern std::vector<PrimitiveCall> recorded;

inline PrimitiveCall pixelcall(int16_t x, int16_t y, int16_t color) {
    return {false, x, y, 0, color};
}
inline PrimitiveCall rowcall(int16_t x1, int16_t x2, int16_t y, int16_t color) {
    return {true, x1, x2, y, color};
}

// The calls one drawing makes, with the record cleared first.
template <typename Draw>
std::vector<PrimitiveCall> callsof(Draw draw) {
    recorded.clear();
    draw();
    return recorded;
}
