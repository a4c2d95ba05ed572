// What the SDL window costs the demo: batches a second for each stage, with the window open
// (run under Xvfb or on a desktop) and with it closed, in the same build; each batch is preceded
// by its key test, as in the demo. Run: xvfb-run -a -s "-screen 0 1280x1024x24" window_bench
#include <benchmark/benchmark.h>

#include "demo_driver.h"
#include "demo_platform.h"
#include "frame_buffer.h"
#include "sdl_window.h"

namespace {

void stage(benchmark::State& state) {
    const DemoStage& s = demostages[state.range(0)];
    bool window = state.range(1) != 0;
    if (window) setmode(19);
    RandomSeed = 0;
    uint64_t shown = windowrefreshes();
    for (auto _ : state) {
        if (bioskeywaiting()) state.SkipWithError("a key arrived");
        drawbatch(s);
    }
    state.counters["batches/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pictures/s"] =
        benchmark::Counter(double(windowrefreshes() - shown), benchmark::Counter::kIsRate);
    if (window) setmode(3);
    clearscreen();
}

}  // namespace

BENCHMARK(stage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, StageCount - 1, 1), {0, 1}})
    ->ArgNames({"stage", "window"})
    ->MinTime(1.0)
    ->UseRealTime();

BENCHMARK_MAIN();
