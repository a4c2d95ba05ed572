// frontpicture: every cell of the reader's front screen drawn from its glyph and attribute.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "png_rows.h"

namespace {

constexpr int Columns = 80, Rows = 25, CellWidth = 9, CellHeight = 16;

// A font whose cells tell the bytes apart: in row 1 each byte's own bits (columns 1-8), in row 2
// its complement, the leftmost column lit in row 0 alone and the ninth in row 15 alone. Each row
// is 9 bits, leftmost pixel in bit 8.
unsigned markedrow(int byte, int y) {
    return y == 0 ? 0x100 : y == 1 ? byte : y == 2 ? ~byte & 0xFF : y == 15 ? 0x001 : 0;
}

std::string markedcells() {
    std::string cells;
    for (int byte = 0; byte < 256; ++byte) {
        for (int y = 0; y < CellHeight; ++y) {
            cells += char(markedrow(byte, y) & 0xFF);
            cells += char(markedrow(byte, y) >> 8);
        }
    }
    return cells;
}

TEST(Frontpicture, EachCellIsItsGlyphInItsColours) {
    const std::string dir = ::testing::TempDir();
    const std::string cellsfile = dir + "frontpicture_cells.bin", png = dir + "frontpicture.png";
    const std::string screenfile = dir + "frontpicture_screen.bin";
    std::ofstream(cellsfile, std::ios::binary) << markedcells();
    // The screen check's first screen is the front screen, as the reader leaves it for its first
    // key.
    ASSERT_EQ(std::system((std::string(SCREEN_CHECK_HOST) + " >" + screenfile).c_str()), 0);
    const std::string screen = readfile(screenfile).substr(0, Rows * Columns * 2);
    ASSERT_EQ(screen.size(), size_t(Rows * Columns * 2));
    ASSERT_EQ(std::system((std::string(FRONTPICTURE) + " " + cellsfile + " " + png).c_str()), 0);

    uint32_t w, h;
    const std::string rows = pngrows(readfile(png), w, h);
    ASSERT_EQ(w, uint32_t(Columns * CellWidth));
    ASSERT_EQ(h, uint32_t(Rows * CellHeight));
    auto at = [&](int x, int y) { return uint8_t(rows[size_t(y) * (w + 1) + 1 + x]); };
    int checked = 0;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const uint8_t byte = uint8_t(screen[(row * Columns + column) * 2]);
            const uint8_t attr = uint8_t(screen[(row * Columns + column) * 2 + 1]);
            const uint8_t fg = attr & 0x0F, bg = attr >> 4 & 0x07;  // bit 7 blinks, as in the BIOS
            const int x0 = column * CellWidth, y0 = row * CellHeight;
            std::string want, got;
            for (int y : {0, 1, 2, 14, 15}) {
                for (int x = 0; x < CellWidth; ++x) {
                    want += char(markedrow(byte, y) >> (CellWidth - 1 - x) & 1 ? fg : bg);
                    got += char(at(x0 + x, y0 + y));
                }
            }
            if (want != got) {
                ADD_FAILURE() << "cell " << column << "," << row << " (byte " << int(byte)
                              << ", attribute " << int(attr) << ")";
                return;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, Rows * Columns);
    for (const std::string& f : {cellsfile, png, screenfile}) std::remove(f.c_str());
}

TEST(Frontpicture, RefusesCellsOfTheWrongSize) {
    const std::string dir = ::testing::TempDir();
    const std::string cellsfile = dir + "frontpicture_short.bin",
                      png = dir + "frontpicture_short.png";
    std::ofstream(cellsfile, std::ios::binary) << markedcells().substr(1);
    std::remove(png.c_str());
    const int status = std::system(
        (std::string(FRONTPICTURE) + " " + cellsfile + " " + png + " 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readfile(png), "");
    std::remove(cellsfile.c_str());
}

}  // namespace
