// frontpicture: the reader's front screen as the VGA text mode shows it, as a PNG.
//
//   frontpicture CELLS OUT.png     the picture, from cell_font.py's 256 cells (platform/pc)
//
// The reader runs on the BIOS-like screen of the host's text memory; the first time it waits for
// a key, its rows are painted by the cell painter (9 x 16 pixels a cell, 80 columns) as indices of
// the sixteen text colours of the default palette, and Esc ends it. Characters with the blink bit
// are drawn lit, as they are for half of each blink.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cell_painter.h"
#include "contents_menu.h"
#include "render.h"
#include "text_console.h"

namespace {

constexpr size_t CellsBytes = sizeof(CellFont::rows);

CellFont cells;
std::string outpath;
bool written;

}  // namespace

// The screen as the reader left it to wait for its first key is the picture.
KeyCode getkey() {
    if (!written) {
        written = true;
        constexpr uint8_t colours[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        const int width = TextColumns * CellDots, height = screenrows * CellHeight;
        std::vector<uint8_t> pixels(size_t(width) * height);
        paintrows(cells, &textbuffer[0], screenrows, pixels.data(), size_t(width), colours);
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: frontpicture CELLS OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != CellsBytes) {
        std::fprintf(stderr, "frontpicture: %s: not the %zu bytes of 256 cells\n", argv[1],
                     CellsBytes);
        return 1;
    }
    for (size_t i = 0; i < CellsBytes / 2; ++i)
        cells.rows[i / CellHeight][i % CellHeight] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    outpath = argv[2];
    return issueview(issue);
}
