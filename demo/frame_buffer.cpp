// The four primitives of the mode 13h window; setmode and the window itself are the platform's.
#include "frame_buffer.h"

#include "drawing.h"

void clearscreen() {
    FrameMemory fb = framebuffer;
    // The whole window, past the 64,000 bytes of the picture: what the mode switch leaves.
    for (uint32_t i = 0; i < WindowBytes; ++i) fb[uint16_t(i)] = 0;
}

void putpixel(int16_t x, int16_t y, int16_t color) { storepixel(framebuffer, x, y, color); }

void putrow(int16_t x1, int16_t x2, int16_t y, int16_t color) {
    storerow(framebuffer, x1, x2, y, color);
}
