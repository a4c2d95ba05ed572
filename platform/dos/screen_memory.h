// Real-mode DOS: the text buffer is reached through FS, which the start-up code points at
// segment B800h, so an offset into the buffer is all a pointer holds. The issue image lies in
// paragraphs of its own past our 64 KiB segment. Its pointer holds its distance from the start
// of the load module, which is how the program is linked: it is never dereferenced, only split
// into a segment and an offset by copyimage.
#pragma once

#include <stdint.h>

using TextMemory = volatile uint8_t __attribute__((address_space(257)))*;
using ImageRef = const uint8_t*;

constexpr ImageRef imageref(const uint8_t* image) { return image; }

// The mode 13h window is reached through FS too, pointed at segment A000h by the demo's start-up.
using FrameMemory = volatile uint8_t __attribute__((address_space(257)))*;
