// Where the reader's screen lies in a window: the largest whole scale at which 80 x 25 cells of
// 9 x 16 fit, the rows the height then holds (25 to 50), the picture centred.
#include <gtest/gtest.h>

#include "window_fit.h"

TEST(WindowFit, WholeScalesRowsFromTheHeightCentred) {
    struct Case {
        int width, height;
        int rows, scale, left, top;
    } cases[] = {
        {720, 400, 25, 1, 0, 0},        // the text mode's own size
        {1440, 800, 25, 2, 0, 0},       // twice that
        {1439, 800, 50, 1, 359, 0},     // a pixel short of twice across: once, 50 rows
        {1440, 799, 49, 1, 360, 7},     // a pixel short of twice down, 49 rows of 16
        {1440, 1200, 37, 2, 0, 8},      // taller: more rows at the same scale
        {1000, 700, 43, 1, 140, 6},
        {720, 2000, 50, 1, 0, 600},     // never more than 50 rows
        {3840, 2160, 27, 5, 120, 0},    // a 4K screen at five times
        {600, 300, 25, 1, -60, -50},    // below the least size: cut evenly on both sides
    };
    for (const Case& c : cases) {
        WindowFit f = fitwindow(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.scale, c.scale);
        EXPECT_EQ(f.left, c.left);
        EXPECT_EQ(f.top, c.top);
        EXPECT_EQ(f.width, 720 * f.scale);
        EXPECT_EQ(f.height, 16 * f.rows * f.scale);
    }
}
