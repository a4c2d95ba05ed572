// The counting copy of the shape routines: the demo's core sources but the driver's
// (counted_core.inc, made from demo/sources.cmake) included whole inside namespace counted, so
// that its names clash with nothing of the build's own copy, and compiled with bench/counting
// ahead of the platform on the include path, so that FrameMemory is the counting window. The
// system headers are included first, outside the namespace, so their guards hold. The sources
// share this one translation unit: two helpers of one name in two of them would clash here.
#include "counted_shapes.h"

#include <stdint.h>

#include <algorithm>

namespace counted {
#include "counted_core.inc"
#include "routine_table.h"

CountedWindow countedwindow;
const FrameMemory framebuffer{0};

uint64_t countshape(const char* routine, const int16_t* a, std::vector<uint16_t>& pixels) {
    CountedWindow& w = countedwindow;
    for (uint32_t i = 0; i < w.distinct; ++i) w.touched[w.order[i]] = 0;
    w.distinct = 0;
    w.stores = 0;
    shaperoutines[findroutine(routine)].draw(a);
    pixels.assign(w.order, w.order + w.distinct);
    std::sort(pixels.begin(), pixels.end());
    return w.stores;
}

const uint8_t* countedpicture() { return countedwindow.pixels; }
void clearcounted() { std::fill(countedwindow.pixels, countedwindow.pixels + 65536, 0); }

}  // namespace counted
