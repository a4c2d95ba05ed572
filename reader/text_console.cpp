// The memory side of the text console: plain copies into the text buffer.
#include "text_console.h"

int16_t screenrows;
uint8_t savebuffer[ScreenBytes];

void putline(int16_t row, const TextRow& line) {
    const uint8_t* from = &line.cells[0].character;
    uint16_t at = uint16_t(row * RowBytes);
    for (uint16_t i = 0; i < uint16_t(RowBytes); ++i) textbuffer[at + i] = from[i];
}

void setrowattr(int16_t row, uint8_t attribute) {
    uint16_t at = uint16_t(row * RowBytes + 1);
    for (uint16_t c = 0; c < 80; ++c) textbuffer[at + 2 * c] = attribute;
}

void savescreen() {
    for (uint16_t i = 0; i < ScreenBytes; ++i) savebuffer[i] = textbuffer[i];
}

void restorescreen() {
    for (uint16_t i = 0; i < ScreenBytes; ++i) textbuffer[i] = savebuffer[i];
}

void fillblack(int16_t fromrow, int16_t rows) {
    uint16_t at = uint16_t(fromrow * RowBytes);
    uint16_t bytes = uint16_t(rows * RowBytes);
    for (uint16_t i = 0; i < bytes; ++i) textbuffer[at + i] = 0;
}
