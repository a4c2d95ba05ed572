// The host's text buffer: a static array of 80 x 80 cells, and the image copy as a plain memcpy.
#include <cstring>

#include "text_console.h"

namespace {
uint8_t screen[ScreenBytes];
}

const TextMemory textbuffer = screen;

void copyimage(ImageRef image, uint32_t offset, uint16_t screenoffset, uint16_t bytes) {
    std::memcpy(screen + screenoffset, image + offset, bytes);
}
