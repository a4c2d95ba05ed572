// Host builds: the text buffer and the issue image are ordinary memory.
#pragma once

#include <stdint.h>

using TextMemory = uint8_t*;      // the text buffer: 80 rows of 160 bytes
using ImageRef = const uint8_t*;  // the first byte of the issue image
using FrameMemory = uint8_t*;     // the graphics window: 65,536 bytes

// How the generated issue names its image.
constexpr ImageRef imageref(const uint8_t* image) { return image; }
