// The VGA BIOS's default 256-colour palette, which the switch to mode 13h loads into the DAC.
//
// 0-15 the sixteen text colours, 16-31 a grey ramp, 32-247 nine blocks of 24 hues (three
// brightnesses, three saturations each), 248-255 black.
#pragma once

#include <stdint.h>

struct PaletteColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

struct Palette {
    PaletteColor color[256];
};

// As the DAC holds them: 6-bit levels, 0 to 63.
extern const Palette defaultpalette;

// The same colours with 8-bit levels, for a screen or an image of today.
extern const Palette defaultpalette8;

// A 6-bit DAC level as an 8-bit one: 0 stays 0, 63 becomes 255, the steps in between even.
constexpr uint8_t daclevel8(uint8_t level) { return uint8_t(level << 2 | level >> 4); }
