// The drawing routines in one table: each routine's name, its number of arguments, a way to call
// it with its arguments in an array, and its stage of the demo (batch size, the bound passed to
// Random for each argument, and the batches its published picture shows). The driver runs the stages from it; the tools, the tests, the
// benchmarks and the texts that count the stages read the same rows. A new routine and its stage
// is one more row here (HACKING.md lists the rest: its source, test, listing and words).
#pragma once

#include <stdint.h>

#include "circles.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"

// The most arguments a routine of the table takes. Every array of one call's arguments (in the
// driver, the tools, the tests and the benchmarks) has this size; a row that takes more does not
// compile until it is raised, and it must be the largest arity of a row (checked below).
constexpr uint8_t MaxArguments = 5;

struct ShapeRoutine {
    using Draw = void (*)(const int16_t* a);
    const char* name;
    uint8_t arity;                  // checked against the routine's own type
    uint8_t picture;                // batches drawn in the stage's picture (docs/stage-NN.png)
    Draw draw;                      // the routine called with a[0] .. a[arity - 1]
    uint8_t batchsize;              // shapes drawn between two key tests; 0: no stage
    uint16_t bounds[MaxArguments];  // Random's bound for each argument, in argument order
};

// A routine of n 16-bit arguments, and its call with a[0] .. a[n - 1]: both spelled out from the
// pack of argument numbers 0 .. n - 1, so that every arity up to MaxArguments is handled alike.
// Each row names its routine's number of arguments and the routine itself as a reference of this
// type, so that a count the routine does not take is a compile-time error, and a name with other
// overloads (a library's routine of the same name) still picks the demo's.
template <uint8_t... I>
struct ArgumentNumbers {};
template <uint8_t n, uint8_t... I>
struct NumbersBelow : NumbersBelow<uint8_t(n - 1), uint8_t(n - 1), I...> {};
template <uint8_t... I>
struct NumbersBelow<0, I...> {
    using type = ArgumentNumbers<I...>;
};

template <uint8_t>
using Argument = int16_t;
template <typename Numbers>
struct RoutineOf;
template <uint8_t... I>
struct RoutineOf<ArgumentNumbers<I...>> {
    using type = void(Argument<I>...);
};
template <uint8_t n>
using Routine = typename RoutineOf<typename NumbersBelow<n>::type>::type;

template <auto& F, uint8_t... I>
void callroutine([[maybe_unused]] const int16_t* a) {
    F(a[I]...);
}
template <auto& F, uint8_t... I>
constexpr ShapeRoutine::Draw callerof(ArgumentNumbers<I...>) {
    return callroutine<F, I...>;
}

template <uint8_t n, Routine<n>& F>
constexpr ShapeRoutine routinerow(const char* name, uint8_t batchsize = 0,
                                  const uint16_t (&bounds)[MaxArguments] = {},
                                  uint8_t picture = 0) {
    static_assert(n <= MaxArguments, "a routine takes at most MaxArguments arguments");
    ShapeRoutine row{name, n, picture, callerof<F>(typename NumbersBelow<n>::type{}), batchsize,
                     {}};
    for (uint8_t i = 0; i < MaxArguments; ++i) row.bounds[i] = bounds[i];
    return row;
}

// The stages first, in the demo's order, then the routines that have no stage of their own.
// Bounds keep every coordinate on the screen and every colour in the palette; radii may reach
// past the edges, which the routines clip. The last number of a stage is how many batches its
// picture draws (README.md's pictures and the software centre's screenshot of the last stage,
// shaperender --demo pictures), each stage drawing that many before the next begins.
inline constexpr ShapeRoutine shaperoutines[] = {
    routinerow<3, putpixel>("putpixel", 100, {320, 200, 256}, 20),
    routinerow<5, line>("line", 40, {320, 200, 320, 200, 256}, 2),
    routinerow<5, fastline>("fastline", 40, {320, 200, 320, 200, 256}, 2),
    routinerow<5, rectangle>("rectangle", 20, {320, 200, 320, 200, 256}, 2),
    routinerow<5, simplefillrect>("simplefillrect", 5, {320, 200, 320, 200, 256}, 2),
    routinerow<5, fillrect>("fillrect", 5, {320, 200, 320, 200, 256}, 2),
    routinerow<4, realcircle>("realcircle", 10, {320, 200, 50, 256}, 3),
    routinerow<4, fixedcircle>("fixedcircle", 10, {320, 200, 50, 256}, 3),
    routinerow<4, circle>("circle", 10, {320, 200, 50, 256}, 3),
    routinerow<4, simplefillcircle>("simplefillcircle", 5, {320, 200, 50, 256}, 2),
    routinerow<4, fillcircle>("fillcircle", 5, {320, 200, 50, 256}, 2),
    routinerow<5, ellipse>("ellipse", 10, {320, 200, 60, 60, 256}, 3),
    routinerow<5, fillellipse>("fillellipse", 5, {320, 200, 60, 60, 256}, 2),
    routinerow<4, putrow>("putrow"),
    routinerow<0, clearscreen>("clearscreen"),
};
constexpr uint8_t RoutineCount = sizeof shaperoutines / sizeof shaperoutines[0];

// The row of the named routine; RoutineCount when no row has that name.
constexpr uint8_t findroutine(const char* name) {
    for (uint8_t i = 0; i < RoutineCount; ++i) {
        const char* a = shaperoutines[i].name;
        const char* b = name;
        while (*a != '\0' && *a == *b) ++a, ++b;
        if (*a == *b) return i;
    }
    return RoutineCount;
}

constexpr uint8_t countstages() {
    uint8_t n = 0;
    while (n < RoutineCount && shaperoutines[n].batchsize != 0) ++n;
    return n;
}
constexpr uint8_t StageCount = countstages();

// The demo's stages, in the order they are shown.
using DemoStage = ShapeRoutine;
inline constexpr const DemoStage* demostages = shaperoutines;

// Every stage has a bound for each of its routine's arguments and none past them and a picture of
// at least one batch, and no stage follows a routine without one.
constexpr bool stagesarewhole() {
    for (uint8_t s = 0; s < RoutineCount; ++s) {
        const ShapeRoutine& r = shaperoutines[s];
        if ((r.batchsize != 0) != (s < StageCount)) return false;
        if ((r.picture != 0) != (s < StageCount)) return false;
        for (uint8_t i = 0; i < MaxArguments && r.batchsize != 0; ++i)
            if ((r.bounds[i] != 0) != (i < r.arity)) return false;
    }
    return true;
}
static_assert(stagesarewhole(),
              "a stage needs a bound for each argument, none past them, and its picture's batches");

constexpr uint8_t largestarity() {
    uint8_t n = 0;
    for (const ShapeRoutine& r : shaperoutines) n = r.arity > n ? r.arity : n;
    return n;
}
static_assert(largestarity() == MaxArguments, "MaxArguments is the largest arity of a row");
