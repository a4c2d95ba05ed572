// The four primitives of the mode 13h window; setmode and the window itself are the platform's.
#include "frame_buffer.h"

#include "drawing.h"

// The whole window, past the 64,000 bytes of the picture: what the mode switch leaves. On the PC
// as 32768 word stores; on the host as the library's block fill.
void clearscreen() { zerowindow(framebuffer); }

// Never inlined, also where the whole program is optimised at once: line pays this call per pixel.
// On x86-64 it starts a cache line of its own: left where the linker puts it, its cost per call
// moved by a quarter from one build to the next.
#if defined(__x86_64__)
__attribute__((noinline, aligned(64)))
#else
__attribute__((noinline))
#endif
void putpixel(int16_t x, int16_t y, int16_t color) {
    storepixel(framebuffer, x, y, color);
}

void putrow(int16_t x1, int16_t x2, int16_t y, int16_t color) {
    storerow(framebuffer, x1, x2, y, color);
}
