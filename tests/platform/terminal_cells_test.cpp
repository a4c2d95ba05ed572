// The look of a cell: colours, pairs, glyphs, and the 24-bit rewrite of curses' colour output.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "terminal_cells.h"

namespace {

TEST(Colours, DepthFollowsTerminfoAndColorterm) {
    EXPECT_EQ(colourdepth(256, 65536, false, nullptr), ColourDepth::Sixteen);
    EXPECT_EQ(colourdepth(16, 256, false, ""), ColourDepth::Sixteen);
    EXPECT_EQ(colourdepth(8, 64, false, nullptr), ColourDepth::None);  // 65 pairs needed
    EXPECT_EQ(colourdepth(8, 256, false, nullptr), ColourDepth::Eight);
    EXPECT_EQ(colourdepth(16, 100, false, nullptr), ColourDepth::Eight);
    EXPECT_EQ(colourdepth(256, 65536, false, "truecolor"), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(256, 65536, false, "24bit"), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(16777216, 65536, true, nullptr), ColourDepth::Direct);
    EXPECT_EQ(colourdepth(0, 0, false, "truecolor"), ColourDepth::None);
}

TEST(Colours, VgaOrderToTerminalPaletteAndExactValues) {
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(ansicolour(uint8_t(c)), ansi[c]) << c;
    auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(vgargb(0x1), Rgb{0, 0, 170}));     // blue: the bars
    EXPECT_TRUE(same(vgargb(0x6), Rgb{170, 85, 0}));    // brown, not dark yellow
    EXPECT_TRUE(same(vgargb(0x7), Rgb{170, 170, 170}));
    EXPECT_TRUE(same(vgargb(0x8), Rgb{85, 85, 85}));
    EXPECT_TRUE(same(vgargb(0xB), Rgb{85, 255, 255}));  // light cyan: emphasis
    EXPECT_TRUE(same(vgargb(0xE), Rgb{255, 255, 85}));  // yellow: the highlight
    EXPECT_TRUE(same(vgargb(0xF), Rgb{255, 255, 255}));
}

TEST(Colours, EveryAttributeHasItsOwnPairWithTheRightColours) {
    for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight}) {
        std::set<int> seen;
        for (int a = 0; a < 128; ++a) {
            CellStyle style = cellstyle(uint8_t(a), depth);
            ASSERT_GE(style.pair, 1);
            ASSERT_LT(style.pair, pairsneeded(depth));
            int fg, bg;
            paircolours(style.pair, depth, fg, bg);
            int wantfg = ansicolour(uint8_t(a & 0x0F));
            if (depth == ColourDepth::Eight) {
                EXPECT_EQ(fg, wantfg & 7) << a;
                EXPECT_EQ(style.bold, (a & 8) != 0) << a;
            } else {
                EXPECT_EQ(fg, wantfg) << a;
                EXPECT_FALSE(style.bold);
                seen.insert(style.pair);
            }
            EXPECT_EQ(bg, ansicolour(uint8_t(a >> 4))) << a;
        }
        if (depth == ColourDepth::Sixteen) {
            EXPECT_EQ(seen.size(), 128u);
        }
    }
    int fg, bg;
    paircolours(cellstyle(0x1E, ColourDepth::Direct).pair, ColourDepth::Direct, fg, bg);
    EXPECT_EQ(fg, 0xFFFF55);
    EXPECT_EQ(bg, 0x0000AA);
    EXPECT_TRUE(cellstyle(0x97, ColourDepth::Sixteen).blink);
    EXPECT_TRUE(cellstyle(0x00, ColourDepth::Sixteen).hidden);  // black rows stay empty
    EXPECT_FALSE(cellstyle(0x08, ColourDepth::Sixteen).hidden);
    EXPECT_TRUE(cellstyle(0x17, ColourDepth::None).reverse);
    EXPECT_FALSE(cellstyle(0x07, ColourDepth::None).reverse);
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

// The filter's output for in, fed in two parts cut at split.
std::string filtered(const std::string& in, bool direct, size_t split = std::string::npos) {
    SgrFilter filter;
    filter.direct = direct;
    std::string out;
    size_t cut = split < in.size() ? split : in.size();
    sgrfilter(filter, in.data(), cut, out);
    sgrfilter(filter, in.data() + cut, in.size() - cut, out);
    sgrflush(filter, out);
    return out;
}

std::string rewrite(const std::string& in, size_t split = std::string::npos) {
    return filtered(in, true, split);
}

TEST(DirectColour, RewritesPaletteColoursToVgaValuesAndNothingElse) {
    EXPECT_EQ(rewrite("\x1b[34m"), "\x1b[38;2;0;0;170m");     // palette blue is VGA 1
    EXPECT_EQ(rewrite("\x1b[93m"), "\x1b[38;2;255;255;85m");  // bright yellow is VGA 14
    EXPECT_EQ(rewrite("\x1b[44m"), "\x1b[48;2;0;0;170m");
    EXPECT_EQ(rewrite("\x1b[104m"), "\x1b[48;2;85;85;255m");
    EXPECT_EQ(rewrite("\x1b[33m"), "\x1b[38;2;170;85;0m");    // brown
    EXPECT_EQ(rewrite("\x1b[38;5;11m\x1b[48;5;1m"), "\x1b[38;2;255;255;85m\x1b[48;2;170;0;0m");
    EXPECT_EQ(rewrite("\x1b[0;1;37;40m"), "\x1b[0;1;38;2;170;170;170;48;2;0;0;0m");
    EXPECT_EQ(rewrite("\x1b[38;5;200m\x1b[39;49m\x1b[m"), "\x1b[38;5;200m\x1b[39;49m\x1b[m");
    EXPECT_EQ(rewrite("\x1b[m\x1b[37m\x1b[40mA\x1b[96mB"),
              "\x1b[m\x1b[38;2;170;170;170;48;2;0;0;0mA\x1b[38;2;85;255;255mB");
    const std::string other = "ab\x1b[3;40H\x1b[?1049h\x1b(B\xe2\x95\x94\x1b[2J";
    EXPECT_EQ(rewrite(other), other);
    for (size_t split = 0; split <= 12; ++split) {
        EXPECT_EQ(rewrite("x\x1b[44m\x1b[97my\x1b", split), "x\x1b[48;2;0;0;170m\x1b[38;2;255;255;255my")
            << split;
    }
}

// What curses sends for body text, an emphasised word and its end-of-update reset.
const std::string reset = "\x1b(B\x1b[m\x1b[39;49m\x1b[37m\x1b[40m";

TEST(SgrFilter, SendsOnlyWhatDiffersOnceTheRenditionIsKnown) {
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"pair changes and returns to pair 0", reset + "  A \x1b[96m\x1b[40mword" + reset + " z" + reset,
         "\x1b(B\x1b[m\x1b[37;40m  A \x1b[96mword\x1b[37m z"},
        {"a background change alone", "\x1b[m\x1b[37m\x1b[40mA\x1b[37m\x1b[44mB",
         "\x1b[m\x1b[37;40mA\x1b[44mB"},
        {"changes in a row: the last counts", "\x1b[m\x1b[96mx\x1b[31m\x1b[m", "\x1b[m\x1b[96mx\x1b[m"},
        {"attributes off: a reset is shorter", "\x1b[m\x1b[0;1;7;34mx\x1b[m\x1b[34my",
         "\x1b[m\x1b[1;7;34mx\x1b[0;34my"},
        {"bold back after 22", "\x1b[m\x1b[1;2;34mx\x1b[m\x1b[1;34my",
         "\x1b[m\x1b[1;2;34mx\x1b[22;1my"},
        {"erase and scroll see the background", "\x1b[m\x1b[44m\x1b[K\x1b[40m\n",
         "\x1b[m\x1b[44m\x1b[K\x1b[40m\n"},
        {"the character set only when it changes", "\x1b(B\x1b[m\x1b(Bx\x1b(0y\x1b(Bz",
         "\x1b(B\x1b[mx\x1b(0y\x1b(Bz"},
        {"cursor moves and private modes keep it", "\x1b[m\x1b[5;3H\x1b[?25l\x1b[37m\x1b[m\x1b[Kx",
         "\x1b[m\x1b[5;3H\x1b[?25l\x1b[Kx"},
        {"a cursor restore forgets it", "\x1b[m\x1b[31mx\x1b" "8\x1b[31my",
         "\x1b[m\x1b[31mx\x1b" "8\x1b[31my"},
        {"the other screen forgets it", "\x1b[m\x1b[31mx\x1b[?1049l\x1b[31my",
         "\x1b[m\x1b[31mx\x1b[?1049l\x1b[31my"},
        {"an SGR it does not know passes and forgets", "\x1b[m\x1b[31mx\x1b[4:3m\x1b[31my",
         "\x1b[m\x1b[31mx\x1b[4:3m\x1b[31my"},
        {"indexed and direct colours", "\x1b[m\x1b[38;5;200m\x1b[48;2;1;2;3mx\x1b[38;5;200my",
         "\x1b[m\x1b[38;5;200;48;2;1;2;3mxy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filtered(c.in, false), c.out) << c.what;
        for (size_t split = 0; split <= c.in.size(); ++split) {
            ASSERT_EQ(filtered(c.in, false, split), c.out) << c.what << " cut at " << split;
        }
    }
}

}  // namespace
