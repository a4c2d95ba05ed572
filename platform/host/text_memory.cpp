// The host's text buffer: a static array of 80 x 80 cells, and the image copy and the block moves
// as plain memcpy and memset.
#include <cstring>

#include "text_console.h"

namespace {
uint8_t screen[ScreenBytes];
}

const TextMemory textbuffer = screen;

void copyimage(ImageRef image, uint32_t offset, uint16_t screenoffset, uint16_t bytes) {
    std::memcpy(screen + screenoffset, image + offset, bytes);
}

void copytotext(uint16_t at, const uint8_t* from, uint16_t bytes) {
    std::memcpy(screen + at, from, bytes);
}

void copyfromtext(uint8_t* to, uint16_t at, uint16_t bytes) { std::memcpy(to, screen + at, bytes); }

void zerotext(uint16_t at, uint16_t bytes) { std::memset(screen + at, 0, bytes); }
