// setmode for programs without a display (tools, tests): the switch to mode 13h leaves the
// window blank, as the BIOS does; any other mode shows nothing to change here.
#include <cstring>

#include "frame_buffer.h"

void setmode(int16_t mode) {
    if (uint8_t(mode) == 0x13) std::memset(framebuffer, 0, WindowBytes);
}
