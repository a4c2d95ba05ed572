// The default palette at anchor entries of each of its parts.
#include <gtest/gtest.h>

#include "palette.h"

namespace {

struct Anchor {
    int index;
    uint8_t r, g, b;
};

TEST(DefaultPalette, AnchorEntries) {
    const Anchor anchors[] = {
        {0, 0x00, 0x00, 0x00},   {1, 0x00, 0x00, 0x2A},   {6, 0x2A, 0x15, 0x00},
        {7, 0x2A, 0x2A, 0x2A},   {8, 0x15, 0x15, 0x15},   {14, 0x3F, 0x3F, 0x15},
        {15, 0x3F, 0x3F, 0x3F},  {16, 0x00, 0x00, 0x00},  {23, 0x18, 0x18, 0x18},
        {31, 0x3F, 0x3F, 0x3F},  {32, 0x00, 0x00, 0x3F},  {33, 0x10, 0x00, 0x3F},
        {36, 0x3F, 0x00, 0x3F},  {40, 0x3F, 0x00, 0x00},  {44, 0x3F, 0x3F, 0x00},
        {48, 0x00, 0x3F, 0x00},  {52, 0x00, 0x3F, 0x3F},  {55, 0x00, 0x10, 0x3F},
        {57, 0x27, 0x1F, 0x3F},  {80, 0x2D, 0x2D, 0x3F},  {83, 0x3A, 0x2D, 0x3F},
        {104, 0x00, 0x00, 0x1C}, {113, 0x1C, 0x07, 0x00}, {130, 0x15, 0x0E, 0x1C},
        {152, 0x14, 0x14, 0x1C}, {176, 0x00, 0x00, 0x10}, {200, 0x08, 0x08, 0x10},
        {226, 0x0D, 0x0B, 0x10}, {247, 0x0B, 0x0C, 0x10}, {248, 0, 0, 0},
        {255, 0, 0, 0},
    };
    for (const Anchor& a : anchors) {
        const PaletteColor& c = defaultpalette.color[a.index];
        EXPECT_EQ(c.red, a.r) << a.index;
        EXPECT_EQ(c.green, a.g) << a.index;
        EXPECT_EQ(c.blue, a.b) << a.index;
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
