// SHAPES.C on the disk against the demo: the same calls draw the same bytes. The C file is
// compiled for the host with int made 16 bits wide and its routines renamed listing_*, so that
// both sets live in one program (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "routine_table.h"

extern "C" {
unsigned char listing_window[65536];
void listing_putpixel(short, short, short);
void listing_putrow(short, short, short, short);
void listing_line(short, short, short, short, short);
void listing_fastline(short, short, short, short, short);
void listing_rectangle(short, short, short, short, short);
void listing_simplefillrect(short, short, short, short, short);
void listing_fillrect(short, short, short, short, short);
void listing_realcircle(short, short, short, short);
void listing_fixedcircle(short, short, short, short);
void listing_circle(short, short, short, short);
void listing_simplefillcircle(short, short, short, short);
void listing_fillcircle(short, short, short, short);
void listing_ellipse(short, short, short, short, short);
void listing_fillellipse(short, short, short, short, short);
}

namespace {

struct ListingRoutine {
    const char* name;
    void (*draw)(const int16_t* a);
};

// clang-format off
#define LISTED3(n) {#n, [](const int16_t* a) { listing_##n(a[0], a[1], a[2]); }}
#define LISTED4(n) {#n, [](const int16_t* a) { listing_##n(a[0], a[1], a[2], a[3]); }}
#define LISTED5(n) {#n, [](const int16_t* a) { listing_##n(a[0], a[1], a[2], a[3], a[4]); }}
const ListingRoutine listed[] = {
    LISTED3(putpixel),       LISTED4(putrow),         LISTED5(line),
    LISTED5(fastline),       LISTED5(rectangle),      LISTED5(simplefillrect),
    LISTED5(fillrect),       LISTED4(realcircle),     LISTED4(fixedcircle),
    LISTED4(circle),         LISTED4(simplefillcircle), LISTED4(fillcircle),
    LISTED5(ellipse),        LISTED5(fillellipse),
};
// clang-format on

const ListingRoutine* findlisted(const std::string& name) {
    for (const ListingRoutine& r : listed)
        if (name == r.name) return &r;
    return nullptr;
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
    int compared = 0;
    for (const ShapeRoutine& row : shaperoutines) {
        if (row.arity == 0) continue;  // clearscreen is not a drawing routine of the listing
        const ListingRoutine* mine = findlisted(row.name);
        ASSERT_NE(mine, nullptr) << row.name << " is not in SHAPES.C";
        std::mt19937 rng(1995);
        for (int call = 0; call < 200; ++call) {
            int16_t a[MaxArguments] = {};
            arguments(row, rng, a);
            // A few shapes over each other, so that the order of the stores counts too.
            std::memset(framebuffer, 0, WindowBytes);
            std::memset(listing_window, 0, sizeof listing_window);
            for (int layer = 0; layer < 3; ++layer) {
                row.draw(a);
                mine->draw(a);
                a[row.arity - 1] = int16_t(a[row.arity - 1] + 77);
                a[0] = int16_t(a[0] + 5);
            }
            ASSERT_EQ(std::memcmp(framebuffer, listing_window, WindowBytes), 0)
                << row.name << " call " << call << ": " << a[0] << "," << a[1] << "," << a[2] << ","
                << a[3] << "," << a[4];
            ++compared;
        }
    }
    EXPECT_EQ(compared, (RoutineCount - 1) * 200);
}

}  // namespace
