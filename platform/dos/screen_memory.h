// Real-mode DOS: the text buffer is reached through FS, which the start-up code points at
// segment B800h, so an offset into the buffer is all a pointer holds. The issue image lies in
// paragraphs of its own past the data segment; it is named by its byte distance from the start of
// the load module and reached by segment arithmetic in copyimage.
#pragma once

#include <stdint.h>

using TextMemory = volatile uint8_t __attribute__((address_space(257)))*;
using ImageRef = uint32_t;

// The mode 13h window is reached through FS too, pointed at segment A000h by the demo's start-up.
using FrameMemory = volatile uint8_t __attribute__((address_space(257)))*;
