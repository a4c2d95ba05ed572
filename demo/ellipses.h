// Ellipses as squeezed circles of the larger radius.
#pragma once

#include <stdint.h>

void ellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color);
void fillellipse(int16_t x, int16_t y, int16_t rx, int16_t ry, int16_t color);
