// The four primitives of the mode 13h window; setmode and the window itself are the platform's.
#include "frame_buffer.h"

#include "drawing.h"

// The whole window, past the 64,000 bytes of the picture: what the mode switch leaves. On the PC
// as 32768 word stores; on the host as the library's block fill.
void clearscreen() { zerowindow(framebuffer); }

// Never inlined, also where the whole program is optimised at once: line pays this call per pixel.
__attribute__((noinline)) void putpixel(int16_t x, int16_t y, int16_t color) {
    storepixel(framebuffer, x, y, color);
}

void putrow(int16_t x1, int16_t x2, int16_t y, int16_t color) {
    storerow(framebuffer, x1, x2, y, color);
}
