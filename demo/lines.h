// Lines and axis-aligned rectangles.
#pragma once

#include <stdint.h>

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
void fastline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
void simplefillrect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
void fillrect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color);
