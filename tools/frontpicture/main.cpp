// frontpicture: the reader's front screen as the VGA text mode shows it, as a PNG.
//
//   frontpicture --table           the code page 437 table for cell_font.py
//   frontpicture CELLS OUT.png     the picture, from cell_font.py's 256 cells
//
// The reader runs on the BIOS-like screen of the host's text memory; the first time it waits for
// a key, its rows are drawn cell by cell (9 x 16 pixels, 80 columns) in the sixteen text colours
// of the default palette, and Esc ends it. Characters with the blink bit are drawn lit, as they
// are for half of each blink; the background takes the attribute's bits 4-6.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contents_menu.h"
#include "cp437.h"
#include "render.h"
#include "text_console.h"

namespace {

constexpr int CellWidth = 9, CellHeight = 16, Columns = 80;
constexpr size_t CellsBytes = 256 * CellHeight * 2;

std::vector<uint8_t> cells;  // 16 little-endian rows per byte, leftmost pixel in bit 8
std::string outpath;
bool written;

// One text row of the screen into its sixteen rows of pixels.
void drawrow(const uint8_t* row, uint8_t* pixels, int width) {
    for (int column = 0; column < Columns; ++column) {
        const uint8_t byte = row[column * 2], attr = row[column * 2 + 1];
        const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
        for (int y = 0; y < CellHeight; ++y) {
            const size_t at = (size_t(byte) * CellHeight + y) * 2;
            const unsigned bits = cells[at] | cells[at + 1] << 8;
            uint8_t* out = pixels + size_t(y) * width + column * CellWidth;
            for (int x = 0; x < CellWidth; ++x) out[x] = bits >> (CellWidth - 1 - x) & 1 ? fg : bg;
        }
    }
}

}  // namespace

// The screen as the reader left it to wait for its first key is the picture.
KeyCode getkey() {
    if (!written) {
        written = true;
        const int width = Columns * CellWidth, height = screenrows * CellHeight;
        std::vector<uint8_t> pixels(size_t(width) * height);
        for (int row = 0; row < screenrows; ++row)
            drawrow(&textbuffer[row * RowBytes], &pixels[size_t(row) * CellHeight * width], width);
        PictureShape shape;
        shape.sourcewidth = width;
        shape.sourceheight = height;
        std::string error;
        if (!writepng(outpath, pixels.data(), shape, error)) {
            std::fprintf(stderr, "frontpicture: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return KeyEsc;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--table") {
        std::printf("Cp437Glyphs = [");
        for (int b = 0; b < 256; ++b)
            std::printf("%s0x%04x", b ? ", " : "", unsigned(cp437glyph(uint8_t(b))));
        std::printf("];\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: frontpicture --table\n       frontpicture CELLS OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    cells.assign(std::istreambuf_iterator<char>(in), {});
    if (cells.size() != CellsBytes) {
        std::fprintf(stderr, "frontpicture: %s: not the %zu bytes of 256 cells\n", argv[1],
                     CellsBytes);
        return 1;
    }
    outpath = argv[2];
    return issueview(issue);
}
