// The host's graphics window: a static array of 65,536 bytes, shown by whichever layer presents
// it (the SDL window, a PNG writer) or read directly by tests.
#include "frame_buffer.h"

namespace {
uint8_t window[WindowBytes];
}

const FrameMemory framebuffer = window;
