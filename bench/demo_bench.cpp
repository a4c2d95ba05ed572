// Nanoseconds per shape for the demo's drawing routines with the demo's arguments, the fill
// rate of putrow against memset, and the same shapes drawn by Allegro 4 on an 8-bit 320 x 200
// memory bitmap, side by side in one run. Each benchmark draws from one fixed table of argument
// sets, those that the driver's own Random gives for the stage from the demo's start, so both
// sides draw exactly the same shapes, the ones the stage would draw were it first. After the run
// a table gives each routine beside its counterpart and the ratio, from the medians when the run
// has repetitions (--benchmark_repetitions=N; the machine may be shared, so use a few).
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "routine_table.h"

namespace {

constexpr size_t Shapes = 4096;

struct Args {
    int16_t v[MaxArguments];
};

// The arguments of a stage's first shapes, drawn as the driver draws them: from the seed every
// run starts with, left to right, each with the stage's bound for it.
std::vector<Args> makeargs(const DemoStage& stage) {
    RandomSeed = 0;
    std::vector<Args> all(Shapes);
    for (Args& a : all)
        for (uint8_t i = 0; i < stage.arity; ++i) a.v[i] = int16_t(Random(stage.bounds[i]));
    return all;
}

// The stage of the named routine: its counterpart draws the same shapes.
const DemoStage& stageof(const char* name) { return shaperoutines[findroutine(name)]; }

BITMAP* allegrobitmap() {
    static BITMAP* bitmap = [] {
        install_allegro(SYSTEM_NONE, &errno, nullptr);
        set_color_depth(8);
        return create_bitmap_ex(8, 320, 200);
    }();
    return bitmap;
}

template <typename Draw>
void drawshapes(benchmark::State& state, const DemoStage& stage, Draw draw) {
    std::vector<Args> all = makeargs(stage);
    size_t i = 0;
    for (auto _ : state) {
        draw(all[i].v);
        i = (i + 1) % Shapes;
    }
    benchmark::ClobberMemory();
    state.counters["ns_per_shape"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Ours: every stage's routine, called through its row of the routine table as the demo calls it.
void ours(benchmark::State& state, const DemoStage* stage) {
    drawshapes(state, *stage, stage->draw);
}
const bool oursregistered = [] {
    for (uint8_t s = 0; s < StageCount; ++s)
        benchmark::RegisterBenchmark(demostages[s].name, ours, &demostages[s]);
    return true;
}();

// Theirs: the counterpart drawing the shapes of the stage named.
#define THEIRS(name, stage, call)                                         \
    void allegro_##name(benchmark::State& s) {                            \
        BITMAP* bmp = allegrobitmap();                                    \
        if (!bmp) return s.SkipWithError("no Allegro bitmap");            \
        drawshapes(s, stageof(stage), [bmp](const int16_t* a) { call; }); \
    }                                                                     \
    BENCHMARK(allegro_##name)->Name("allegro/" #name)

THEIRS(putpixel, "putpixel", putpixel(bmp, a[0], a[1], a[2]));
THEIRS(line, "line", line(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(fastline, "fastline", fastline(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(rect, "rectangle", rect(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(rectfill, "fillrect", rectfill(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(circle, "circle", circle(bmp, a[0], a[1], a[2], a[3]));
THEIRS(circlefill, "fillcircle", circlefill(bmp, a[0], a[1], a[2], a[3]));
THEIRS(ellipse, "ellipse", ellipse(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(ellipsefill, "fillellipse", ellipsefill(bmp, a[0], a[1], a[2], a[3], a[4]));

// The fill primitive against memset of the same bytes: runs of 1 to 320 pixels.
void putrowrate(benchmark::State& state) {
    int16_t n = int16_t(state.range(0));
    int16_t y = 0;
    for (auto _ : state) {
        putrow(0, int16_t(n - 1), y, 7);
        y = int16_t(y == 199 ? 0 : y + 1);
    }
    benchmark::ClobberMemory();
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(putrowrate)->Name("putrow")->Arg(8)->Arg(40)->Arg(320);

void memsetrate(benchmark::State& state) {
    size_t n = size_t(state.range(0));
    size_t y = 0;
    for (auto _ : state) {
        std::memset(framebuffer + y * 320, 7, n);
        benchmark::DoNotOptimize(framebuffer);
        y = y == 199 ? 0 : y + 1;
    }
    benchmark::ClobberMemory();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(memsetrate)->Name("memset")->Arg(8)->Arg(40)->Arg(320);

// Keeps the time of every repetition by name, for the table at the end, and passes every run
// on to the reporter that --benchmark_format asks for (console, json or csv).
// With --benchmark_report_aggregates_only the repetitions arrive as their median alone.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;
    std::unique_ptr<benchmark::BenchmarkReporter> shown{benchmark::CreateDefaultDisplayReporter()};

    // The table goes after the console's report; beside json or csv, to standard error.
    bool console() const { return dynamic_cast<benchmark::ConsoleReporter*>(shown.get()); }

    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
    void Finalize() override { shown->Finalize(); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        shown->ReportRuns(runs);
    }

    double median(const std::string& name) const {
        auto given = medians.find(name);
        if (given != medians.end()) return given->second;
        auto found = times.find(name);
        if (found == times.end()) return 0;
        std::vector<double> v = found->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

void printtable(const TableReporter& r, FILE* out) {
    struct Pair {
        const char* ours;
        const char* theirs;
    };
    const Pair counterparts[] = {
        {"putpixel", "allegro/putpixel"},      {"line", "allegro/line"},
        {"fastline", "allegro/fastline"},      {"rectangle", "allegro/rect"},
        {"fillrect", "allegro/rectfill"},      {"realcircle", "allegro/circle"},
        {"fixedcircle", "allegro/circle"},     {"circle", "allegro/circle"},
        {"fillcircle", "allegro/circlefill"},  {"ellipse", "allegro/ellipse"},
        {"fillellipse", "allegro/ellipsefill"}};
    const Pair twins[] = {{"simplefillrect", "fillrect"}, {"simplefillcircle", "fillcircle"}};
    const Pair fills[] = {
        {"putrow/8", "memset/8"}, {"putrow/40", "memset/40"}, {"putrow/320", "memset/320"}};
    auto rows = [&](const char* title, const char* other, const char* ratio, const auto& pairs,
                    bool theirsoverours) {
        std::fprintf(out, "\n%-18s %12s %12s  %s\n", title, "ns", other, ratio);
        for (const Pair& p : pairs) {
            double a = r.median(p.ours), b = r.median(p.theirs);
            if (a == 0 || b == 0) continue;
            std::fprintf(out, "%-18s %12.2f %12.2f  %6.2f\n", p.ours, a, b,
                         theirsoverours ? b / a : a / b);
        }
    };
    rows("routine", "allegro", "speed-up", counterparts, true);
    rows("slow twin", "fast twin", "slower by", twins, false);
    rows("fill", "memset", "time ratio", fills, false);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printtable(reporter, reporter.console() ? stdout : stderr);
    return 0;
}
