// Where the reader's text screen lies in a window of a given size: the rows it gets and the whole
// number of window pixels a font pixel takes.
#pragma once

#include <stdint.h>

constexpr int FitMinRows = 25, FitMaxRows = 50;  // the rows a window gives the reader, as the page does
constexpr int FitWidth = 80 * 9;                 // the screen's width in font pixels, 720

struct WindowFit {
    int16_t rows;     // text rows for the reader
    int scale;        // window pixels a font pixel, across and down
    int left, top;    // the picture's corner in the window (negative: cut on that side)
    int width, height;  // the picture's size in window pixels
};

// The largest whole scale at which 80 x 25 cells fit the window (1 in a window too small even for
// that), then as many rows as the height holds at that scale, from 25 to 50, the picture centred.
WindowFit fitwindow(int width, int height);
