// The look of a cell: colours, pairs, glyphs, and the 24-bit rewrite of curses' colour output.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "terminal_cells.h"

namespace {

TEST(Colours, DepthFollowsTerminfoAndColorterm) {
    EXPECT_EQ(colourdepth(256, false, nullptr), ColourDepth::Sixteen);
    EXPECT_EQ(colourdepth(16, false, ""), ColourDepth::Sixteen);
    EXPECT_EQ(colourdepth(8, false, nullptr), ColourDepth::Eight);
    EXPECT_EQ(colourdepth(256, false, "truecolor"), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(256, false, "24bit"), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(16777216, true, nullptr), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(0, false, "truecolor"), ColourDepth::None);
    EXPECT_EQ(colourdepth(2, false, nullptr), ColourDepth::None);
}

TEST(Colours, VgaOrderToTerminalPaletteAndExactValues) {
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(ansicolour(uint8_t(c)), ansi[c]) << c;
    auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(vgargb(0x1), Rgb{0, 0, 170}));   // blue: the bars
    EXPECT_TRUE(same(vgargb(0x6), Rgb{170, 85, 0}));  // brown, not dark yellow
    EXPECT_TRUE(same(vgargb(0x7), Rgb{170, 170, 170}));
    EXPECT_TRUE(same(vgargb(0x8), Rgb{85, 85, 85}));
    EXPECT_TRUE(same(vgargb(0xB), Rgb{85, 255, 255}));  // light cyan: emphasis
    EXPECT_TRUE(same(vgargb(0xE), Rgb{255, 255, 85}));  // yellow: the highlight
    EXPECT_TRUE(same(vgargb(0xF), Rgb{255, 255, 255}));
}

// Cells that look alike have one look; cells that look different never share one.
TEST(Looks, BlanksKeepTheirBackgroundOnlyAndMonoKeepsBrightReverseBlink) {
    EXPECT_EQ(celllook(' ', 0x07, ColourDepth::Sixteen), celllook(0, 0x0B, ColourDepth::Sixteen));
    EXPECT_EQ(celllook('A', 0x11, ColourDepth::Sixteen), celllook(' ', 0x17, ColourDepth::Sixteen));
    EXPECT_EQ(celllook('A', 0x00, ColourDepth::Sixteen), celllook(' ', 0x07, ColourDepth::Sixteen));
    EXPECT_NE(celllook(' ', 0x07, ColourDepth::Sixteen), celllook(' ', 0x17, ColourDepth::Sixteen));
    EXPECT_NE(celllook('A', 0x07, ColourDepth::Sixteen), celllook('A', 0x0B, ColourDepth::Sixteen));
    EXPECT_NE(celllook(0xFF, 0x07, ColourDepth::Sixteen),
              celllook(' ', 0x07, ColourDepth::Sixteen));
    EXPECT_EQ(celllook('A', 0x0B, ColourDepth::None), celllook('A', 0x0F, ColourDepth::None));
    EXPECT_NE(celllook('A', 0x07, ColourDepth::None), celllook('A', 0x0F, ColourDepth::None));
    EXPECT_EQ(celllook('A', 0x17, ColourDepth::None), celllook('A', 0x47, ColourDepth::None));
    EXPECT_NE(celllook('A', 0x17, ColourDepth::None), celllook('A', 0x07, ColourDepth::None));
    EXPECT_NE(celllook('A', 0x87, ColourDepth::None), celllook('A', 0x07, ColourDepth::None));
    EXPECT_EQ(celllook('A', 0x0B, ColourDepth::Eight), Look('A' << 8 | 0x0B));
}

TEST(Sgr, EachStyleInItsNumbersAndChangesByWhatDiffers) {
    struct Case {
        const char* what;
        int from;
        uint8_t to;
        ColourDepth depth;
        bool offcodes;
        const char* sgr;
    } cases[] = {
        {"not known: a reset and all", -1, 0x07, ColourDepth::Sixteen, true, "0;37;40"},
        {"the highlight", -1, 0x1E, ColourDepth::Sixteen, true, "0;93;44"},
        {"foreground alone", 0x07, 0x0B, ColourDepth::Sixteen, true, "96"},
        {"background alone", 0x07, 0x17, ColourDepth::Sixteen, true, "44"},
        {"both", 0x17, 0x0B, ColourDepth::Sixteen, true, "96;40"},
        {"brown, not dark yellow, exact", -1, 0x06, ColourDepth::Direct, true,
         "0;38;2;170;85;0;48;2;0;0;0"},
        {"direct change", 0x07, 0x0E, ColourDepth::Direct, true, "38;2;255;255;85"},
        {"bright through bold", 0x07, 0x0B, ColourDepth::Eight, true, "1;36"},
        {"bold off by 22", 0x0B, 0x07, ColourDepth::Eight, true, "22;37"},
        {"bold off by a reset without 22", 0x0F, 0x07, ColourDepth::None, false, "0"},
        {"reverse on", 0x07, 0x77, ColourDepth::None, false, "7"},
        {"a reset when shorter", 0xFF, 0x07, ColourDepth::None, true, "0"},
        {"the change when shorter", 0x8F, 0x07, ColourDepth::Eight, true, "22;25"},
        {"nothing to change", 0x1E, 0x1E, ColourDepth::Sixteen, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sgrchange(c.from, c.to, c.depth, c.offcodes), c.sgr) << c.what;
    }
}

TEST(Glyphs, NoByteReachesTheTerminalAsAControl) {
    for (int b = 0; b < 256; ++b) {
        for (bool unicode : {true, false}) {
            char32_t g = cellglyph(uint8_t(b), unicode);
            EXPECT_GE(g, U' ') << b;
            EXPECT_FALSE(g >= 0x7F && g < 0xA0) << b;
            if (!unicode) {
                EXPECT_LT(g, 0x7F) << b;
            }
        }
    }
    EXPECT_EQ(cellglyph(0x00, true), U' ');
    EXPECT_EQ(cellglyph(0x16, true), U'\u25AC');
    EXPECT_EQ(cellglyph(0x7F, true), U'\u2302');
    EXPECT_EQ(cellglyph(0xC9, true), U'\u2554');
    EXPECT_EQ(cellglyph(0xC9, false), U'+');
    EXPECT_EQ(cellglyph(0xCD, false), U'-');
    EXPECT_EQ(cellglyph(0xBA, false), U'|');
    EXPECT_EQ(cellglyph('A', false), U'A');
}

}  // namespace
