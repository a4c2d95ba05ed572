// SHAPES.C on the disk against the demo: the same calls draw the same bytes. The C file is
// compiled for the host with int made 16 bits wide, into a module of its own (see CMakeLists.txt),
// where each routine of the routine table is found by its name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "routine_table.h"

namespace {

// The listing's module, opened once.
void* listing() {
    static void* module = dlopen(SHAPES_LISTING, RTLD_NOW | RTLD_LOCAL);
    return module;
}

// A routine of the listing, called with a[0] .. a[arity - 1] as a routine of that many 16-bit
// arguments (a C int of a 16-bit compiler).
template <size_t... I>
void callwith(void* routine, const int16_t* a, std::index_sequence<I...>) {
    reinterpret_cast<Routine<sizeof...(I)>*>(routine)(a[I]...);
}
template <size_t... n>
void calllisted(void* routine, uint8_t arity, const int16_t* a, std::index_sequence<n...>) {
    ((arity == n ? callwith(routine, a, std::make_index_sequence<n>()) : void()), ...);
}
void calllisted(void* routine, uint8_t arity, const int16_t* a) {
    calllisted(routine, arity, a, std::make_index_sequence<MaxArguments + 1>());
}

// Arguments as the demo's stage draws them, and past them: coordinates up to 60 beyond every
// edge, radii from 0 to three times the stage's bound, colours beyond a byte. A routine without
// a stage (putrow) takes coordinates and a colour.
void arguments(const ShapeRoutine& row, std::mt19937& rng, int16_t* a) {
    auto pick = [&](int lo, int hi) {
        return int16_t(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    std::string name = row.name;
    bool radii =
        name.find("circle") != std::string::npos || name.find("ellipse") != std::string::npos;
    for (int i = 0; i < row.arity; ++i) {
        bool colour = i == row.arity - 1;
        bool radius = radii && i >= 2 && !colour;
        bool vertical = name == "putrow" ? i == 2 : i % 2 == 1;
        if (colour)
            a[i] = pick(0, 600);
        else if (radius)
            a[i] = pick(0, 3 * (row.bounds[i] ? row.bounds[i] : 60));
        else
            a[i] = vertical ? pick(-60, 259) : pick(-60, 379);
    }
}

TEST(ShapesListing, DrawsTheDemosBytesForTheSameCalls) {
    ASSERT_NE(listing(), nullptr) << dlerror();
    auto* listing_window = static_cast<uint8_t*>(dlsym(listing(), "listing_window"));
    ASSERT_NE(listing_window, nullptr);
    int compared = 0;
    for (const ShapeRoutine& row : shaperoutines) {
        if (row.arity == 0) continue;  // clearscreen is not a drawing routine of the listing
        void* listed = dlsym(listing(), row.name);
        ASSERT_NE(listed, nullptr) << row.name << " is not in SHAPES.C";
        std::mt19937 rng(1995);
        for (int call = 0; call < 200; ++call) {
            int16_t a[MaxArguments] = {};
            arguments(row, rng, a);
            // A few shapes over each other, so that the order of the stores counts too.
            std::memset(framebuffer, 0, WindowBytes);
            std::memset(listing_window, 0, WindowBytes);
            for (int layer = 0; layer < 3; ++layer) {
                row.draw(a);
                calllisted(listed, row.arity, a);
                a[row.arity - 1] = int16_t(a[row.arity - 1] + 77);
                a[0] = int16_t(a[0] + 5);
            }
            std::string given;
            for (int i = 0; i < row.arity; ++i) given += (i ? "," : "") + std::to_string(a[i]);
            ASSERT_EQ(std::memcmp(framebuffer, listing_window, WindowBytes), 0)
                << row.name << " call " << call << ": " << given;
            ++compared;
        }
    }
    EXPECT_EQ(compared, (RoutineCount - 1) * 200);
}

// putrow's runs at every alignment: the listing fills by words from the first pixel and ends an
// odd run with a byte, so its starts and ends, odd and even, its shortest runs and its clipped
// ones must set exactly the demo's bytes, and not one past them.
TEST(ShapesListing, PutrowFillsTheDemosRunAtEveryStartAndLength) {
    ASSERT_NE(listing(), nullptr) << dlerror();
    auto* listing_window = static_cast<uint8_t*>(dlsym(listing(), "listing_window"));
    auto* listed = reinterpret_cast<Routine<4>*>(dlsym(listing(), "putrow"));
    ASSERT_NE(listing_window, nullptr);
    ASSERT_NE(listed, nullptr);
    struct Run {
        int16_t x1, x2, y;
    };
    const Run runs[] = {
        {10, 10, 7},   {11, 11, 7},    {10, 11, 7},   {11, 12, 7},     // one and two pixels
        {10, 12, 7},   {11, 13, 7},    {10, 13, 7},   {11, 14, 7},     // three and four
        {13, 10, 7},   {100, 201, 0},  {101, 201, 199}, {0, 319, 100},  // reversed, long, whole
        {-50, 400, 3}, {-5, 0, 3},     {-6, 2, 3},    {319, 500, 3},   // clipped on either side
        {318, 500, 3}, {317, 319, 199}, {-9, -1, 3},  {320, 400, 3},   // clipped to 1-3, or off
        {0, 319, -1},  {0, 319, 200},                                  // rows off the screen
    };
    for (const Run& run : runs) {
        for (int16_t color : {int16_t(7), int16_t(300)}) {
            std::memset(framebuffer, 0xEE, WindowBytes);
            std::memset(listing_window, 0xEE, WindowBytes);
            putrow(run.x1, run.x2, run.y, color);
            listed(run.x1, run.x2, run.y, color);
            ASSERT_EQ(std::memcmp(framebuffer, listing_window, WindowBytes), 0)
                << "putrow(" << run.x1 << ", " << run.x2 << ", " << run.y << ", " << color << ")";
        }
    }
}

}  // namespace
