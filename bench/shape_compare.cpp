// Each case is a list of shapes: a fixed shape centred on the screen (radius or half-side 5, 50
// or 99; ellipses half as high as wide; lines, eight through the centre at the angles of a
// compass rose, each as long as the square's side), or the stage's own mix, the first 4096
// shapes the driver's Random gives it. Every contender draws the whole list in a pass; a timed
// batch is as many passes as fill about batchms; the batches of the contenders of one case take
// turns, in an order that rotates from one repetition to the next, so that a change of the
// machine's load falls on all of them alike. The table shows medians.
//
// The floor is the cost of storing the shape's pixels and nothing else: the pixels are those our
// routine stores (from the counting copy, counted_shapes.h), each stored once. For a filled shape
// it is one memset per run of adjacent pixels in a row; for an outline, one byte store per
// pixel. It is the plain way of storing those pixels, not a bound: a routine that fills short
// runs without a call, or stores an outline's rows as runs (rectangle), comes in under it.
// Overdraw is the counting copy's stores over its distinct pixels, summed over the case: exact,
// and the same on every run.
#include "shape_compare.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "counted_shapes.h"
#include "frame_buffer.h"
#include "peers.h"
#include "stage_shapes.h"

namespace {

constexpr size_t MixShapes = 4096;
constexpr size_t FixedShapes = 64;
constexpr int16_t Sizes[] = {5, 50, 99};

bool isfill(const char* routine) { return std::strstr(routine, "fill") != nullptr; }

// The fixed shapes of one size, repeated (with colours 1 to 64) to FixedShapes.
std::vector<ShapeArgs> fixedshapes(const DemoStage& stage, int16_t s) {
    std::vector<ShapeArgs> one;
    const int16_t cx = 160, cy = 100;
    auto shape = [&](std::initializer_list<int16_t> v) {
        ShapeArgs a{};
        std::copy(v.begin(), v.end(), a.v);
        one.push_back(a);
    };
    if (std::strstr(stage.name, "line")) {
        const int h = s / 2;
        const int rose[8][2] = {{s, 0}, {s, h}, {s, s}, {h, s}, {0, s}, {-h, s}, {-s, s}, {-s, h}};
        for (const auto& d : rose)
            shape({int16_t(cx - d[0]), int16_t(cy - d[1]), int16_t(cx + d[0]), int16_t(cy + d[1]),
                   0});
    } else if (std::strstr(stage.name, "rect")) {
        shape({int16_t(cx - s), int16_t(cy - s), int16_t(cx + s), int16_t(cy + s), 0});
    } else if (std::strstr(stage.name, "ellipse")) {
        shape({cx, cy, s, int16_t(s / 2), 0});
    } else if (stage.arity == 4) {
        shape({cx, cy, s, 0});
    } else {
        return {};  // a pixel has no size
    }
    std::vector<ShapeArgs> all;
    for (size_t i = 0; i < FixedShapes; ++i) {
        ShapeArgs a = one[i % one.size()];
        a.v[stage.arity - 1] = int16_t(1 + i % 255);
        all.push_back(a);
    }
    return all;
}

// The pixels of every shape of a case, and what storing them costs at least.
struct Floor {
    bool runs;                    // memset runs (fills) or single bytes (outlines)
    std::vector<uint32_t> items;  // offset << 9 | length, or offset
    std::vector<uint32_t> ends;   // where each shape's items end
    std::vector<uint8_t> colors;
    uint64_t stores = 0, pixels = 0;

    // The library's memset, called: left to itself, the compiler expands it here into a string
    // store whose start-up alone costs more than our short runs.
    static inline void* (*volatile librarymemset)(void*, int, size_t) = std::memset;

    void pass() const {
        uint8_t* const fb = framebuffer;
        const uint32_t* const item = items.data();
        const uint32_t* const end = ends.data();
        const uint8_t* const color = colors.data();
        const size_t shapes = ends.size();
        void* (*const fill)(void*, int, size_t) = librarymemset;
        uint32_t i = 0;
        for (size_t s = 0; s < shapes; ++s) {
            const uint8_t c = color[s];
            const uint32_t e = end[s];
            if (runs) {
                for (; i < e; ++i) fill(fb + (item[i] >> 9), c, item[i] & 511);
            } else {
                for (; i < e; ++i) fb[item[i]] = c;
            }
        }
    }
};

Floor floorof(const DemoStage& stage, const std::vector<ShapeArgs>& shapes) {
    Floor f;
    f.runs = isfill(stage.name);
    std::vector<uint16_t> px;
    for (const ShapeArgs& a : shapes) {
        f.stores += counted::countshape(stage.name, a.v, px);
        f.pixels += px.size();
        for (size_t i = 0; i < px.size();) {
            size_t j = i + 1;
            if (f.runs)
                while (j < px.size() && px[j] == px[j - 1] + 1 && px[j] % 320 != 0) ++j;
            f.items.push_back(f.runs ? uint32_t(px[i]) << 9 | uint32_t(j - i) : px[i]);
            i = j;
        }
        f.ends.push_back(uint32_t(f.items.size()));
        f.colors.push_back(uint8_t(a.v[stage.arity - 1]));
    }
    return f;
}

double nownanoseconds() {
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

struct Contender {
    Contender(std::string n, std::function<void()> p) : name(std::move(n)), pass(std::move(p)) {}
    std::string name;
    std::function<void()> pass;
    size_t passes = 1;
    std::vector<double> ns;  // per shape, one per repetition

    double median() const {
        std::vector<double> v = ns;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

// Passes enough for one batch of about batchns, from a first count that takes an eighth of it.
size_t calibrate(const std::function<void()>& pass, double batchns) {
    pass();
    for (size_t k = 1;; k *= 2) {
        double t0 = nownanoseconds();
        for (size_t i = 0; i < k; ++i) pass();
        double t = nownanoseconds() - t0;
        if (t >= batchns / 8 || k >= (size_t(1) << 24))
            return std::max<size_t>(1, size_t(double(k) * batchns / std::max(t, 1.0)));
    }
}

void timecase(std::vector<Contender>& all, size_t shapes, const CompareOptions& o) {
    for (Contender& c : all) c.passes = calibrate(c.pass, o.batchms * 1e6);
    for (int r = 0; r < o.repetitions; ++r) {
        for (size_t k = 0; k < all.size(); ++k) {
            Contender& c = all[(k + size_t(r)) % all.size()];
            double t0 = nownanoseconds();
            for (size_t i = 0; i < c.passes; ++i) c.pass();
            c.ns.push_back((nownanoseconds() - t0) / double(c.passes * shapes));
        }
    }
}

// The counting copy draws what the build's routine draws: the mix in both, compared whole.
bool samepictures(const DemoStage& stage, const std::vector<ShapeArgs>& mix) {
    clearscreen();
    counted::clearcounted();
    std::vector<uint16_t> px;
    for (const ShapeArgs& a : mix) {
        stage.draw(a.v);
        counted::countshape(stage.name, a.v, px);
    }
    return std::memcmp(framebuffer, counted::countedpicture(), 64000) == 0;
}

}  // namespace

bool runcomparison(const CompareOptions& o, FILE* out) {
    if (!preparepeers()) return false;
    std::fprintf(out,
                 "\nInterleaved: ns per shape, median of %d batches of about %.1f ms each, the "
                 "contenders taking turns. best/ours: the fastest peer's time over ours; "
                 "ours/floor: ours over the cost of storing the same pixels once.\n",
                 o.repetitions, o.batchms);
    std::fprintf(out, "%-16s %4s %9s %9s %9s %9s %9s %6s %-8s %6s %8s %6s\n", "routine", "size",
                 "ours", PeerLibraries[0], PeerLibraries[1], PeerLibraries[2], "floor", "best/",
                 "peer", "ours/", "overdraw", "spread");
    std::fprintf(out, "%-16s %4s %9s %9s %9s %9s %9s %6s %-8s %6s %8s %6s\n", "", "", "", "", "",
                 "", "", "ours", "", "floor", "", "ours");
    bool same = true;
    for (uint8_t s = 0; s < StageCount; ++s) {
        const DemoStage& stage = demostages[s];
        if (*o.only && std::strcmp(o.only, stage.name) != 0) continue;
        std::vector<ShapeArgs> mix = stagemix(stage, MixShapes);
        if (!samepictures(stage, mix)) {
            std::fprintf(stderr, "demo_bench: the counting copy of %s draws another picture\n",
                         stage.name);
            same = false;
        }
        std::vector<Peer> peers = peersof(stage.name);
        for (int size = 0; size <= 3; ++size) {
            const bool ismix = size == 3;
            const std::vector<ShapeArgs> shapes = ismix ? mix : fixedshapes(stage, Sizes[size]);
            if (shapes.empty()) continue;
            const Floor floor = floorof(stage, shapes);
            std::vector<Contender> all;
            all.emplace_back("ours", [&] {
                for (const ShapeArgs& a : shapes) stage.draw(a.v);
            });
            for (const Peer& p : peers)
                all.emplace_back(p.library, [&shapes, p] {
                    for (const ShapeArgs& a : shapes) p.draw(a.v);
                    if (p.finish) p.finish();
                });
            all.emplace_back("floor", [&floor] { floor.pass(); });
            timecase(all, shapes.size(), o);

            const double ours = all[0].median();
            double column[PeerCount] = {};
            double best = 0;
            std::string bestname = "-";
            for (size_t k = 1; k + 1 < all.size(); ++k) {
                double t = all[k].median();
                for (int l = 0; l < PeerCount; ++l)
                    if (all[k].name == PeerLibraries[l]) column[l] = t;
                if (best == 0 || t < best) best = t, bestname = all[k].name;
            }
            const double floorns = all.back().median();
            auto [lo, hi] = std::minmax_element(all[0].ns.begin(), all[0].ns.end());
            char label[8];
            std::snprintf(label, sizeof label, "%d", int(Sizes[size % 3]));
            std::fprintf(out,
                         "%-16s %4s %9.2f %9.2f %9.2f %9.2f %9.2f %6.2f %-8s %6.2f %8.3f %5.1f%%\n",
                         stage.name, ismix ? "mix" : label, ours, column[0], column[1], column[2],
                         floorns, best / ours, bestname.c_str(), ours / floorns,
                         double(floor.stores) / double(std::max<uint64_t>(floor.pixels, 1)),
                         100 * (*hi - *lo) / ours);
        }
    }
    return same;
}
