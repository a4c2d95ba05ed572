// The demo's shape routines built a second time over a counting window (counting/screen_memory.h):
// how many bytes each shape stores and which pixels those are. The counting copy is the same
// source as the build's routines, so its pictures are theirs; demo_bench checks that on the mix.
#pragma once

#include <stdint.h>

#include <vector>

namespace counted {

// Draws one call of the named routine (a row of the routine table) with arguments a, on a window
// whose touched marks were cleared, and returns the bytes stored; the distinct offsets it wrote,
// in ascending order, are put into pixels.
uint64_t countshape(const char* routine, const int16_t* a, std::vector<uint16_t>& pixels);

// The counting window's picture (65,536 bytes) and its clear, for comparing with the build's.
const uint8_t* countedpicture();
void clearcounted();

}  // namespace counted
