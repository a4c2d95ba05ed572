// The default palette, built at compile time from the structure the BIOS tables follow.
#include "palette.h"

namespace {

constexpr PaletteColor TextColors[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
};

constexpr uint8_t GreyRamp[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                  0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// The five levels from the low component to the high one, per block: three brightnesses
// (3F, 1C, 10), each at three saturations.
constexpr uint8_t HueLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

// Hue h of 24 in a block: blue, to magenta, red, yellow, green, cyan and back toward blue, one
// component moving by four steps in each sixth while the other two stay at the ends.
constexpr PaletteColor hue(const uint8_t (&v)[5], int h) {
    int k = h % 4;
    uint8_t up = v[k];
    uint8_t down = v[4 - k];
    uint8_t lo = v[0];
    uint8_t hi = v[4];
    switch (h / 4) {
    case 0: return {up, lo, hi};
    case 1: return {hi, lo, down};
    case 2: return {hi, up, lo};
    case 3: return {down, hi, lo};
    case 4: return {lo, hi, up};
    default: return {lo, down, hi};
    }
}

constexpr Palette makedac() {
    Palette p{};
    for (int i = 0; i < 16; ++i) p.color[i] = TextColors[i];
    for (int i = 0; i < 16; ++i) p.color[16 + i] = {GreyRamp[i], GreyRamp[i], GreyRamp[i]};
    for (int block = 0; block < 9; ++block)
        for (int h = 0; h < 24; ++h) p.color[32 + 24 * block + h] = hue(HueLevels[block], h);
    return p;  // 248-255 stay black
}

constexpr Palette makergb(const Palette& dac) {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        const PaletteColor& c = dac.color[i];
        p.color[i] = {daclevel8(c.red), daclevel8(c.green), daclevel8(c.blue)};
    }
    return p;
}

}  // namespace

// Both are worked out by the compiler: nothing runs at start-up.
constinit const Palette defaultpalette = makedac();
constinit const Palette defaultpalette8 = makergb(makedac());
