// Two reports of the demo's drawing routines, in one run.
//
// First the library's benchmarks: nanoseconds per shape for every stage's routine with the demo's
// arguments, the same shapes drawn by Allegro 4 (allegro/...), and the fill rate of putrow against
// memset. Each draws from one fixed table of argument sets, those that the driver's own Random
// gives for the stage from the demo's start, so both sides draw exactly the same shapes. After
// them a table gives each routine beside its counterpart and the ratio, from the medians when the
// run has repetitions (--benchmark_repetitions=N; the machine may be shared, so use a few).
//
// Then the interleaved comparison (shape_compare.cpp): every routine against Allegro 4, SDL2_gfx
// and libgd at three fixed sizes and on the mix, with the floor of its pixels and its overdraw.
// Its options: --compare=no|only (leave it out, or run it alone), --compare_repetitions=N (7),
// --compare_batch_ms=T (2), --compare_routine=NAME (one routine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "peers.h"
#include "routine_table.h"
#include "shape_compare.h"
#include "stage_shapes.h"

namespace {

constexpr size_t Shapes = 4096;

// The stage of the named routine: its counterpart draws the same shapes.
const DemoStage& stageof(const char* name) { return shaperoutines[findroutine(name)]; }

template <typename Draw>
void drawshapes(benchmark::State& state, const DemoStage& stage, Draw draw) {
    std::vector<ShapeArgs> all = stagemix(stage, Shapes);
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

// Allegro's counterpart of a stage's routine, drawing that stage's shapes, under Allegro's name.
void allegro(benchmark::State& state, const DemoStage* stage) {
    if (!preparepeers()) return state.SkipWithError("no surface for a peer");
    drawshapes(state, *stage, peersof(stage->name).front().draw);
}
const bool allegroregistered = [] {
    const char* const names[][2] = {
        {"putpixel", "putpixel"},     {"line", "line"},         {"fastline", "fastline"},
        {"rect", "rectangle"},        {"rectfill", "fillrect"}, {"circle", "circle"},
        {"circlefill", "fillcircle"}, {"ellipse", "ellipse"},   {"ellipsefill", "fillellipse"}};
    for (const auto& n : names)
        benchmark::RegisterBenchmark((std::string("allegro/") + n[0]).c_str(), allegro,
                                     &stageof(n[1]));
    return true;
}();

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

// The comparison's own options, taken out of the arguments before the library sees them.
bool compareoption(const char* arg, CompareOptions& o, int& compare) {
    auto value = [arg](const char* name) -> const char* {
        size_t n = std::strlen(name);
        return std::strncmp(arg, name, n) == 0 && arg[n] == '=' ? arg + n + 1 : nullptr;
    };
    if (const char* v = value("--compare")) {
        compare = std::strcmp(v, "only") == 0 ? 2 : std::strcmp(v, "no") == 0 ? 0 : 1;
    } else if (const char* v = value("--compare_repetitions")) {
        o.repetitions = std::max(1, std::atoi(v));
    } else if (const char* v = value("--compare_batch_ms")) {
        o.batchms = std::max(0.01, std::atof(v));
    } else if (const char* v = value("--compare_routine")) {
        o.only = v;
    } else {
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    CompareOptions options;
    int compare = 1;  // 0: the library's benchmarks alone, 2: the comparison alone
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (!compareoption(argv[i], options, compare)) argv[kept++] = argv[i];
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    if (compare != 2) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printtable(reporter, reporter.console() ? stdout : stderr);
    }
    benchmark::Shutdown();
    if (compare != 0 && !runcomparison(options, reporter.console() ? stdout : stderr)) return 1;
    return 0;
}
