// Circles: three outlines and two fills, all by the same rotation step.
#pragma once

#include <stdint.h>

void realcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void fixedcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void circle(int16_t x, int16_t y, int16_t r, int16_t color);
void simplefillcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void fillcircle(int16_t x, int16_t y, int16_t r, int16_t color);
