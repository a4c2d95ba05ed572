// Reading the host's window in pixel tests.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "frame_buffer.h"

using PixelSet = std::set<std::pair<int, int>>;

inline void fillwindow(uint8_t value) {
    for (uint32_t i = 0; i < WindowBytes; ++i) framebuffer[i] = value;
}

// The pixels of the picture that differ from background, as (x, y).
inline PixelSet pixelsset(uint8_t background = 0) {
    PixelSet set;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (framebuffer[y * 320 + x] != background) set.emplace(x, y);
    return set;
}

// What one drawing sets on a blank window.
template <typename Draw>
PixelSet drawn(Draw draw) {
    fillwindow(0);
    draw();
    return pixelsset();
}

template <typename Draw>
std::vector<uint8_t> windowafter(Draw draw) {
    fillwindow(0);
    draw();
    return std::vector<uint8_t>(framebuffer, framebuffer + WindowBytes);
}

// The bytes past the picture, which only clearscreen may write.
inline bool pastpictureis(uint8_t value) {
    for (uint32_t i = 64000; i < WindowBytes; ++i)
        if (framebuffer[i] != value) return false;
    return true;
}

inline PixelSet box(int x1, int y1, int x2, int y2) {
    PixelSet set;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) set.emplace(x, y);
    return set;
}

inline PixelSet unite(std::initializer_list<PixelSet> parts) {
    PixelSet set;
    for (const PixelSet& p : parts) set.insert(p.begin(), p.end());
    return set;
}
