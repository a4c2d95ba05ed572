// Nanoseconds per shape for the thirteen drawing routines with the demo's arguments, the fill
// rate of putrow against memset, and the same shapes drawn by Allegro 4 on an 8-bit 320 x 200
// memory bitmap, side by side in one run. Each benchmark draws from one fixed table of argument
// sets drawn within the demo's bounds, so both sides draw exactly the same shapes. After the run
// a table gives each routine beside its counterpart and the ratio, from the medians when the run
// has repetitions (--benchmark_repetitions=N; the machine may be shared, so use a few).
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "circles.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"

namespace {

constexpr size_t Shapes = 4096;

struct Args {
    int16_t v[5];
};

// x < 320, y < 200, then radius < 50 or radii < 60, or a second point; colour < 256 last.
enum Kind { Point, TwoPoints, Circle, Ellipse };

// A seeded 32-bit generator like the demo's (its own copy: the driver's brings in the keyboard).
uint32_t seed;
uint16_t Random(uint16_t n) {
    seed = seed * 134775813u + 1;
    return uint16_t((uint64_t(seed >> 16) * n) >> 16);
}

std::vector<Args> makeargs(Kind kind) {
    seed = 0x1234567;
    std::vector<Args> all(Shapes);
    for (Args& a : all) {
        a.v[0] = int16_t(Random(320));
        a.v[1] = int16_t(Random(200));
        switch (kind) {
            case Point: a.v[2] = int16_t(Random(256)); break;
            case TwoPoints:
                a.v[2] = int16_t(Random(320));
                a.v[3] = int16_t(Random(200));
                a.v[4] = int16_t(Random(256));
                break;
            case Circle:
                a.v[2] = int16_t(Random(50));
                a.v[3] = int16_t(Random(256));
                break;
            case Ellipse:
                a.v[2] = int16_t(Random(60));
                a.v[3] = int16_t(Random(60));
                a.v[4] = int16_t(Random(256));
                break;
        }
    }
    return all;
}

BITMAP* allegrobitmap() {
    static BITMAP* bitmap = [] {
        install_allegro(SYSTEM_NONE, &errno, nullptr);
        set_color_depth(8);
        return create_bitmap_ex(8, 320, 200);
    }();
    return bitmap;
}

template <typename Draw>
void drawshapes(benchmark::State& state, Kind kind, Draw draw) {
    std::vector<Args> all = makeargs(kind);
    size_t i = 0;
    for (auto _ : state) {
        draw(all[i].v);
        i = (i + 1) % Shapes;
    }
    benchmark::ClobberMemory();
    state.counters["ns_per_shape"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define OURS(name, kind, call)                                                          \
    void name##_(benchmark::State& s) { drawshapes(s, kind, [](const int16_t* a) { call; }); } \
    BENCHMARK(name##_)->Name(#name)

#define THEIRS(name, kind, call)                                                        \
    void allegro_##name(benchmark::State& s) {                                          \
        BITMAP* bmp = allegrobitmap();                                                  \
        if (!bmp) return s.SkipWithError("no Allegro bitmap");                          \
        drawshapes(s, kind, [bmp](const int16_t* a) { call; });                         \
    }                                                                                   \
    BENCHMARK(allegro_##name)->Name("allegro/" #name)

OURS(putpixel, Point, putpixel(a[0], a[1], a[2]));
OURS(line, TwoPoints, line(a[0], a[1], a[2], a[3], a[4]));
OURS(fastline, TwoPoints, fastline(a[0], a[1], a[2], a[3], a[4]));
OURS(rectangle, TwoPoints, rectangle(a[0], a[1], a[2], a[3], a[4]));
OURS(simplefillrect, TwoPoints, simplefillrect(a[0], a[1], a[2], a[3], a[4]));
OURS(fillrect, TwoPoints, fillrect(a[0], a[1], a[2], a[3], a[4]));
OURS(realcircle, Circle, realcircle(a[0], a[1], a[2], a[3]));
OURS(fixedcircle, Circle, fixedcircle(a[0], a[1], a[2], a[3]));
OURS(circle, Circle, circle(a[0], a[1], a[2], a[3]));
OURS(simplefillcircle, Circle, simplefillcircle(a[0], a[1], a[2], a[3]));
OURS(fillcircle, Circle, fillcircle(a[0], a[1], a[2], a[3]));
OURS(ellipse, Ellipse, ellipse(a[0], a[1], a[2], a[3], a[4]));
OURS(fillellipse, Ellipse, fillellipse(a[0], a[1], a[2], a[3], a[4]));

THEIRS(putpixel, Point, putpixel(bmp, a[0], a[1], a[2]));
THEIRS(line, TwoPoints, line(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(fastline, TwoPoints, fastline(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(rect, TwoPoints, rect(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(rectfill, TwoPoints, rectfill(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(circle, Circle, circle(bmp, a[0], a[1], a[2], a[3]));
THEIRS(circlefill, Circle, circlefill(bmp, a[0], a[1], a[2], a[3]));
THEIRS(ellipse, Ellipse, ellipse(bmp, a[0], a[1], a[2], a[3], a[4]));
THEIRS(ellipsefill, Ellipse, ellipsefill(bmp, a[0], a[1], a[2], a[3], a[4]));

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

// Keeps the time of every repetition by name, for the table at the end.
// With --benchmark_report_aggregates_only the repetitions arrive as their median alone.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;

    TableReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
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

void printtable(const TableReporter& r) {
    struct Pair {
        const char* ours;
        const char* theirs;
    };
    const Pair counterparts[] = {
        {"putpixel", "allegro/putpixel"},  {"line", "allegro/line"},
        {"fastline", "allegro/fastline"},  {"rectangle", "allegro/rect"},
        {"fillrect", "allegro/rectfill"},  {"realcircle", "allegro/circle"},
        {"fixedcircle", "allegro/circle"}, {"circle", "allegro/circle"},
        {"fillcircle", "allegro/circlefill"}, {"ellipse", "allegro/ellipse"},
        {"fillellipse", "allegro/ellipsefill"}};
    const Pair twins[] = {{"simplefillrect", "fillrect"}, {"simplefillcircle", "fillcircle"}};
    const Pair fills[] = {{"putrow/8", "memset/8"}, {"putrow/40", "memset/40"},
                          {"putrow/320", "memset/320"}};
    auto rows = [&](const char* title, const char* other, const char* ratio, const auto& pairs,
                    bool theirsoverours) {
        std::printf("\n%-18s %12s %12s  %s\n", title, "ns", other, ratio);
        for (const Pair& p : pairs) {
            double a = r.median(p.ours), b = r.median(p.theirs);
            if (a == 0 || b == 0) continue;
            std::printf("%-18s %12.2f %12.2f  %6.2f\n", p.ours, a, b, theirsoverours ? b / a : a / b);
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
    printtable(reporter);
    return 0;
}
