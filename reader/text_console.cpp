// The memory side of the text console: copies into the text buffer, the blocks through the
// platform's block moves.
#include "text_console.h"

int16_t screenrows;
uint8_t savebuffer[ScreenBytes];

void putline(int16_t row, const TextRow& line) {
    copytotext(uint16_t(row * RowBytes), &line.cells[0].character, uint16_t(RowBytes));
}

void setrowattr(int16_t row, uint8_t attribute) {
    uint16_t at = uint16_t(row * RowBytes + 1);
    for (uint16_t c = 0; c < 80; ++c) textbuffer[at + 2 * c] = attribute;
}

void savescreen() { copyfromtext(savebuffer, 0, ScreenBytes); }

void restorescreen() { copytotext(0, savebuffer, ScreenBytes); }

void fillblack(int16_t fromrow, int16_t rows) {
    zerotext(uint16_t(fromrow * RowBytes), uint16_t(rows * RowBytes));
}
