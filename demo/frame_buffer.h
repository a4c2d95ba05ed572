// The mode 13h frame buffer and the four primitives beneath every shape.
//
// The window is 65,536 bytes; its first 64,000 are the 320 x 200 picture, pixel (x, y) at offset
// y * 320 + x. Coordinates are 16-bit signed; colours are 16-bit and their low byte is stored.
#pragma once

#include <stdint.h>

#include "screen_memory.h"

using ColorIndex = uint8_t;

constexpr int16_t ScreenWidth = 320;
constexpr int16_t ScreenHeight = 200;
constexpr uint32_t WindowBytes = 65536;

// ---- Platform services ----
extern const FrameMemory framebuffer;  // the window, offset 0 first
void setmode(int16_t mode);            // 19 (13h): graphics, window cleared; 3: colour text

// ---- Primitives (core) ----
void clearscreen();
void putpixel(int16_t x, int16_t y, int16_t color);
void putrow(int16_t x1, int16_t x2, int16_t y, int16_t color);
