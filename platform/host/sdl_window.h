// For tests of the SDL window: what it shows, read back from the window's surface.
#pragma once

#include <stdint.h>

bool windowopen();
// Draws the current picture as a refresh would and reads back the pixel at (x, y) of the
// window's surface as 0xRRGGBB; false when no window is open or the read fails.
bool windowpixel(int x, int y, uint32_t& rgb);
bool windowoutputsize(int& width, int& height);
uint64_t windowrefreshes();  // pictures shown since the program started
