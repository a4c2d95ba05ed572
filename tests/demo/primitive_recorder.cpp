#include "primitive_recorder.h"

#include "frame_buffer.h"

std::vector<PrimitiveCall> recorded;

void putpixel(int16_t x, int16_t y, int16_t color) { recorded.push_back(pixelcall(x, y, color)); }

void putrow(int16_t x1, int16_t x2, int16_t y, int16_t color) {
    recorded.push_back(rowcall(x1, x2, y, color));
}
