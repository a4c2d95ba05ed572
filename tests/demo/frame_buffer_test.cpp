// The four primitives against the host's window.
#include <gtest/gtest.h>

#include "window.h"

namespace {

TEST(Putpixel, WritesOnlyOnTheScreen) {
    struct Case {
        int16_t x, y;
        int offset;  // -1: nothing written
    } cases[] = {{0, 0, 0},   {319, 199, 63999}, {5, 7, 2245},    {320, 0, -1},  {0, 200, -1},
                 {-1, 5, -1}, {5, -1, -1},       {-32768, 0, -1}, {0, 32767, -1}};
    for (const Case& c : cases) {
        fillwindow(0);
        putpixel(c.x, c.y, 9);
        PixelSet expected;
        if (c.offset >= 0) expected.emplace(c.offset % 320, c.offset / 320);
        EXPECT_EQ(pixelsset(), expected) << c.x << "," << c.y;
        EXPECT_TRUE(pastpictureis(0));
    }
}

TEST(Putpixel, StoresTheLowByteOfTheColour) {
    fillwindow(0);
    putpixel(0, 0, 300);
    EXPECT_EQ(framebuffer[0], 44);
    putrow(0, 2, 1, -1);
    EXPECT_EQ(framebuffer[321], 255);
}

TEST(Putrow, OrdersAndClipsTheColumnsAndSkipsOffScreenRows) {
    struct Case {
        int16_t x1, x2, y;
        int first, last;  // columns filled on row y; first > last: nothing
    } cases[] = {
        {10, 5, 7, 5, 10},       {-50, 400, 0, 0, 319},      {-5, 0, 3, 0, 0},
        {319, 500, 3, 319, 319}, {-9, -1, 3, 1, 0},          {320, 400, 3, 1, 0},
        {0, 319, -1, 1, 0},      {0, 319, 200, 1, 0},        {7, 7, 199, 7, 7},
        {400, -50, 199, 0, 319}, {-32768, 32767, 5, 0, 319}, {0, 0, -32768, 1, 0},
        {1, 318, 100, 1, 318},
    };
    for (const Case& c : cases) {
        fillwindow(0);
        putrow(c.x1, c.x2, c.y, 12);
        PixelSet expected = c.first <= c.last ? box(c.first, c.y, c.last, c.y) : PixelSet{};
        EXPECT_EQ(pixelsset(), expected) << c.x1 << ".." << c.x2 << " row " << c.y;
        EXPECT_TRUE(pastpictureis(0));
    }
    fillwindow(0);
    putrow(10, 5, 7, 3);
    for (int at = 2245; at <= 2250; ++at) EXPECT_EQ(framebuffer[at], 3);
}

TEST(Clearscreen, ZeroesTheWholeWindow) {
    fillwindow(0x5A);
    clearscreen();
    for (uint32_t i = 0; i < WindowBytes; ++i) ASSERT_EQ(framebuffer[i], 0) << i;
}

TEST(Setmode, GraphicsModeLeavesTheWindowBlank) {
    fillwindow(0x77);
    setmode(3);
    EXPECT_EQ(framebuffer[65535], 0x77);
    setmode(0x113);  // the low byte names the mode
    for (uint32_t i = 0; i < WindowBytes; ++i) ASSERT_EQ(framebuffer[i], 0) << i;
}

}  // namespace
