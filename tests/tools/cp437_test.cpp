#include "cp437.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(Cp437, Anchors) {
    const struct {
        uint8_t byte;
        char32_t codepoint;
    } anchors[] = {{0x01, 0x263A}, {0x16, 0x25AC}, {0x1F, 0x25BC}, {0x41, U'A'},
                   {0x7F, 0x2302}, {0x80, 0x00C7}, {0xB0, 0x2591}, {0xC9, 0x2554},
                   {0xCD, 0x2550}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFF, 0x00A0}};
    for (const auto& anchor : anchors) {
        EXPECT_EQ(Cp437Unicode[anchor.byte], anchor.codepoint) << int(anchor.byte);
        EXPECT_EQ(cp437byte(anchor.codepoint), anchor.byte) << int(anchor.byte);
    }
}

TEST(Cp437, OneToOneAndBack) {
    std::set<char32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_TRUE(seen.insert(Cp437Unicode[byte]).second) << "byte " << byte;
        if (byte != 0) {
            EXPECT_EQ(cp437byte(Cp437Unicode[byte]), byte);
        }
    }
}

TEST(Cp437, BlanksAndCharactersWithoutAByte) {
    EXPECT_EQ(cp437glyph(0x00), U' ');
    EXPECT_EQ(cp437glyph(0x20), U' ');
    for (char32_t none : {0x0000u, 0x0009u, 0x000Au, 0x007Fu, 0x20ACu, 0x1F600u}) {
        EXPECT_EQ(cp437byte(none), -1) << std::hex << uint32_t(none);
    }
}

TEST(Cp437, AsciiStandIns) {
    for (int byte = 0; byte < 256; ++byte) {
        char c = cp437ascii(static_cast<uint8_t>(byte));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << byte;
        if (byte >= 0x20 && byte < 0x7F) {
            EXPECT_EQ(c, byte);
        }
    }
    // Box drawing keeps its shape: lines as - and |, corners and joints as +, blocks as #.
    for (uint8_t byte : {0xC4, 0xCD}) EXPECT_EQ(cp437ascii(byte), '-');
    for (uint8_t byte : {0xB3, 0xBA}) EXPECT_EQ(cp437ascii(byte), '|');
    for (uint8_t byte : {0xC9, 0xDA, 0xC5, 0xD9}) EXPECT_EQ(cp437ascii(byte), '+');
    for (uint8_t byte : {0xB0, 0xDB, 0xDC, 0xDF}) EXPECT_EQ(cp437ascii(byte), '#');
    EXPECT_EQ(cp437ascii(0x80), 'C');
}
