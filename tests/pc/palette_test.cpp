// The default palette against the VGA BIOS's published values, all 256 entries, and its 8-bit
// form against the 6-bit one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "palette.h"

namespace {

// The DAC table the VGA BIOS loads for mode 13h, red, green and blue as 6-bit hex levels, eight
// entries a line: the sixteen text colours, the sixteen greys, nine blocks of 24 hues (bright,
// dim and dark, each strong, pale and paler, running blue, magenta, red, yellow, green, cyan),
// then eight black.
constexpr const char* VgaDefaultDac[32] = {
    "000000 00002A 002A00 002A2A 2A0000 2A002A 2A1500 2A2A2A",  // 0-7
    "151515 15153F 153F15 153F3F 3F1515 3F153F 3F3F15 3F3F3F",  // 8-15
    "000000 050505 080808 0B0B0B 0E0E0E 111111 141414 181818",  // 16-23
    "1C1C1C 202020 242424 282828 2D2D2D 323232 383838 3F3F3F",  // 24-31
    "00003F 10003F 1F003F 2F003F 3F003F 3F002F 3F001F 3F0010",  // 32-39
    "3F0000 3F1000 3F1F00 3F2F00 3F3F00 2F3F00 1F3F00 103F00",  // 40-47
    "003F00 003F10 003F1F 003F2F 003F3F 002F3F 001F3F 00103F",  // 48-55
    "1F1F3F 271F3F 2F1F3F 371F3F 3F1F3F 3F1F37 3F1F2F 3F1F27",  // 56-63
    "3F1F1F 3F271F 3F2F1F 3F371F 3F3F1F 373F1F 2F3F1F 273F1F",  // 64-71
    "1F3F1F 1F3F27 1F3F2F 1F3F37 1F3F3F 1F373F 1F2F3F 1F273F",  // 72-79
    "2D2D3F 312D3F 362D3F 3A2D3F 3F2D3F 3F2D3A 3F2D36 3F2D31",  // 80-87
    "3F2D2D 3F312D 3F362D 3F3A2D 3F3F2D 3A3F2D 363F2D 313F2D",  // 88-95
    "2D3F2D 2D3F31 2D3F36 2D3F3A 2D3F3F 2D3A3F 2D363F 2D313F",  // 96-103
    "00001C 07001C 0E001C 15001C 1C001C 1C0015 1C000E 1C0007",  // 104-111
    "1C0000 1C0700 1C0E00 1C1500 1C1C00 151C00 0E1C00 071C00",  // 112-119
    "001C00 001C07 001C0E 001C15 001C1C 00151C 000E1C 00071C",  // 120-127
    "0E0E1C 110E1C 150E1C 180E1C 1C0E1C 1C0E18 1C0E15 1C0E11",  // 128-135
    "1C0E0E 1C110E 1C150E 1C180E 1C1C0E 181C0E 151C0E 111C0E",  // 136-143
    "0E1C0E 0E1C11 0E1C15 0E1C18 0E1C1C 0E181C 0E151C 0E111C",  // 144-151
    "14141C 16141C 18141C 1A141C 1C141C 1C141A 1C1418 1C1416",  // 152-159
    "1C1414 1C1614 1C1814 1C1A14 1C1C14 1A1C14 181C14 161C14",  // 160-167
    "141C14 141C16 141C18 141C1A 141C1C 141A1C 14181C 14161C",  // 168-175
    "000010 040010 080010 0C0010 100010 10000C 100008 100004",  // 176-183
    "100000 100400 100800 100C00 101000 0C1000 081000 041000",  // 184-191
    "001000 001004 001008 00100C 001010 000C10 000810 000410",  // 192-199
    "080810 0A0810 0C0810 0E0810 100810 10080E 10080C 10080A",  // 200-207
    "100808 100A08 100C08 100E08 101008 0E1008 0C1008 0A1008",  // 208-215
    "081008 08100A 08100C 08100E 081010 080E10 080C10 080A10",  // 216-223
    "0B0B10 0C0B10 0D0B10 0F0B10 100B10 100B0F 100B0D 100B0C",  // 224-231
    "100B0B 100C0B 100D0B 100F0B 10100B 0F100B 0D100B 0C100B",  // 232-239
    "0B100B 0B100C 0B100D 0B100F 0B1010 0B0F10 0B0D10 0B0C10",  // 240-247
    "000000 000000 000000 000000 000000 000000 000000 000000",  // 248-255
};

PaletteColor referencecolor(int index) {
    unsigned r = 0, g = 0, b = 0;
    const char* entry = VgaDefaultDac[index / 8] + 7 * (index % 8);
    EXPECT_EQ(std::sscanf(entry, "%2x%2x%2x", &r, &g, &b), 3) << index;
    return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

// Every entry, so that one wrong level anywhere (a text colour's, a grey's, one hue's) fails and
// names its entry. The 8-bit form the editions show follows from these (the next test).
TEST(DefaultPalette, EveryEntryIsTheVgaBiosDefault) {
    for (int i = 0; i < 256; ++i) {
        const PaletteColor want = referencecolor(i);
        const PaletteColor& dac = defaultpalette.color[i];
        EXPECT_EQ(dac.red, want.red) << "entry " << i << " red";
        EXPECT_EQ(dac.green, want.green) << "entry " << i << " green";
        EXPECT_EQ(dac.blue, want.blue) << "entry " << i << " blue";
    }
}

TEST(DefaultPalette, EightBitFormSpreadsZeroToSixtyThreeOverTheByte) {
    EXPECT_EQ(daclevel8(0x00), 0x00);
    EXPECT_EQ(daclevel8(0x15), 0x55);
    EXPECT_EQ(daclevel8(0x2A), 0xAA);
    EXPECT_EQ(daclevel8(0x10), 0x41);
    EXPECT_EQ(daclevel8(0x3F), 0xFF);
    for (int i = 0; i < 256; ++i) {
        const PaletteColor& dac = defaultpalette.color[i];
        const PaletteColor& rgb = defaultpalette8.color[i];
        ASSERT_LE(std::max({dac.red, dac.green, dac.blue}), 63) << i;
        EXPECT_EQ(rgb.red, daclevel8(dac.red)) << i;
        EXPECT_EQ(rgb.green, daclevel8(dac.green)) << i;
        EXPECT_EQ(rgb.blue, daclevel8(dac.blue)) << i;
    }
    const PaletteColor& brown = defaultpalette8.color[6];
    EXPECT_EQ(brown.red, 0xAA);
    EXPECT_EQ(brown.green, 0x55);
    EXPECT_EQ(brown.blue, 0x00);
}

}  // namespace
