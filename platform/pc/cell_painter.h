// The VGA text mode's picture of the text buffer: each cell its glyph's 16 rows of font pixels in
// the attribute's two colours, 9 pixels across (8 where the 9-dot cell does not fit), as the
// character generator draws it.
//
// The one painter of text cells: frontpicture's screenshot and the reader's window both draw
// through paintrows, with the cells of cell_font.py (the console fonts, read at build time).
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr int CellHeight = 16;   // font pixels a cell down
constexpr int CellDots = 9;      // font pixels a cell across, the ninth blank or repeated
constexpr int TextColumns = 80;  // cells a row

// The 16 rows of each byte's cell as 9-bit masks, leftmost pixel in bit 8.
struct CellFont {
    uint16_t rows[256][CellHeight];
};

// The console fonts' cells, generated at build time (the pc_cell_font library).
extern const CellFont cellfont;

// The attribute's colours: foreground bits 0-3, background bits 4-6; bit 7 blinks, and a blinking
// cell in its dark half shows its background alone.
constexpr uint8_t cellforeground(uint8_t attr, bool blinklit) {
    return (attr & 0x80) && !blinklit ? uint8_t(attr >> 4 & 7) : uint8_t(attr & 15);
}
constexpr uint8_t cellbackground(uint8_t attr) { return uint8_t(attr >> 4 & 7); }

// Paints rows text rows (160 bytes each: character, attribute) into pixels, one font pixel a
// pixel: row r's cells fill pixel rows r * 16 to r * 16 + 15, stride pixels apart, and cell c
// starts at pixel c * dots. Each pixel is colours[index] of the text colour it shows. dots is 9
// or 8 (the ninth column dropped).
template <typename Pixel>
void paintrows(const CellFont& font, const uint8_t* text, int rows, Pixel* pixels, size_t stride,
               const Pixel (&colours)[16], bool blinklit = true, int dots = CellDots) {
    for (int row = 0; row < rows; ++row) {
        Pixel* top = pixels + size_t(row) * CellHeight * stride;
        for (int column = 0; column < TextColumns; ++column) {
            const uint8_t byte = text[(row * TextColumns + column) * 2];
            const uint8_t attr = text[(row * TextColumns + column) * 2 + 1];
            const Pixel fg = colours[cellforeground(attr, blinklit)];
            const Pixel bg = colours[cellbackground(attr)];
            for (int y = 0; y < CellHeight; ++y) {
                const unsigned bits = font.rows[byte][y];
                Pixel* out = top + size_t(y) * stride + size_t(column) * dots;
                for (int x = 0; x < dots; ++x) out[x] = bits >> (CellDots - 1 - x) & 1 ? fg : bg;
            }
        }
    }
}
