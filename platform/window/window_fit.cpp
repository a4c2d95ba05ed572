#include "window_fit.h"

WindowFit fitwindow(int width, int height) {
    constexpr int rowheight = 16;
    int scale = width / FitWidth;
    if (height / (FitMinRows * rowheight) < scale) scale = height / (FitMinRows * rowheight);
    if (scale < 1) scale = 1;
    int rows = height / (rowheight * scale);
    rows = rows < FitMinRows ? FitMinRows : rows > FitMaxRows ? FitMaxRows : rows;
    WindowFit f;
    f.rows = int16_t(rows);
    f.scale = scale;
    f.width = FitWidth * scale;
    f.height = rows * rowheight * scale;
    f.left = (width - f.width) / 2;
    f.top = (height - f.height) / 2;
    return f;
}
