// Circles: three outlines and two fills, all by the same rotation step.
#pragma once

#include <stdint.h>

// realcircle's arithmetic: false, the machine's double (the coprocessor on the PC); true, the
// 48-bit real in integer arithmetic, for a PC without a coprocessor. Both draw the same points at
// every radius realcircle supports. Set once by the platform at start.
extern bool realinsoftware;

void realcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void fixedcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void circle(int16_t x, int16_t y, int16_t r, int16_t color);
void simplefillcircle(int16_t x, int16_t y, int16_t r, int16_t color);
void fillcircle(int16_t x, int16_t y, int16_t r, int16_t color);
