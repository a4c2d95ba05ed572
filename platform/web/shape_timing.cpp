// Timing the drawing routines inside the demo's module, for the benchmark page (bench/web/): the
// page creates the module without running the demo and calls these. The shapes are the ones
// bench/demo_bench draws natively, a stage's first 4096 argument sets from the seed every run
// starts with, so that the page's figures and the native build's are of the same work.
#include <emscripten.h>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "routine_table.h"

namespace {

constexpr uint32_t Shapes = 4096;
int16_t shapes[Shapes][MaxArguments];
uint8_t shapesof = StageCount;  // the stage whose argument sets `shapes` holds

void makeshapes(uint8_t s) {
    if (shapesof == s) return;
    const DemoStage& stage = demostages[s];
    RandomSeed = 0;
    for (auto& a : shapes)
        for (uint8_t i = 0; i < MaxArguments; ++i)
            a[i] = i < stage.arity ? int16_t(Random(stage.bounds[i])) : 0;
    shapesof = s;
}

}  // namespace

extern "C" {

// Draws the shapes of stage `s` (from 0) `rounds` times over, through the routine table as the
// demo calls them, and returns the milliseconds it took; -1 for no such stage.
EMSCRIPTEN_KEEPALIVE double timeshapes(uint32_t s, uint32_t rounds) {
    if (s >= StageCount) return -1;
    makeshapes(uint8_t(s));
    const DemoStage& stage = demostages[s];
    double start = emscripten_get_now();
    for (uint32_t r = 0; r < rounds; ++r)
        for (const auto& a : shapes) stage.draw(a);
    return emscripten_get_now() - start;
}

// The window the routines draw into (its first 64,000 bytes the picture), cleared by clearwindow.
EMSCRIPTEN_KEEPALIVE const uint8_t* shapewindow() { return framebuffer; }
EMSCRIPTEN_KEEPALIVE void clearwindow() { clearscreen(); }

}
