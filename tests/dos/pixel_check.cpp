// The pixel check: a fixed list of calls of every drawing routine, each drawn alone into the
// window, and a hash of the whole window after it. The DOS build draws into the real A000h
// window; the host build into its array; the two lists of hashes must be the same.
#include "pixel_check.h"
#include "check_output.h"
#include "frame_buffer.h"
#include "routine_table.h"

void notaroutine();  // never defined, never called: see row

namespace {

// The row of the named routine, at compile time; a name the table lacks stops the build there
// (constant evaluation cannot call a function that is not constexpr).
consteval uint8_t row(const char* name) {
    if (findroutine(name) == RoutineCount) notaroutine();
    return findroutine(name);
}
constexpr uint8_t Putpixel = row("putpixel"), Putrow = row("putrow"), Line = row("line"),
                  Fastline = row("fastline"), Rectangle = row("rectangle"),
                  Simplefillrect = row("simplefillrect"), Fillrect = row("fillrect"),
                  Realcircle = row("realcircle"), Fixedcircle = row("fixedcircle"),
                  Circle = row("circle"), Simplefillcircle = row("simplefillcircle"),
                  Fillcircle = row("fillcircle"), Ellipse = row("ellipse"),
                  Fillellipse = row("fillellipse");

struct CheckCall {
    uint8_t routine;
    int16_t a[MaxArguments];
};

// Edge cases: clipping at every edge, both directions of the line examples, the smallest and
// out-of-range radii, colours past 255.
// clang-format off
const CheckCall fixedcalls[] = {
    {Putpixel, {319, 199, 15}}, {Putpixel, {0, 0, 300}}, {Putpixel, {-1, 5, 9}},
    {Putrow, {10, 5, 7, 12}}, {Putrow, {-50, 400, 0, 3}}, {Putrow, {319, 500, 3, 4}},
    {Line, {0, 0, 5, 4, 14}}, {Line, {5, 4, 0, 0, 14}}, {Line, {-10, 100, 400, 100, 2}},
    {Fastline, {-32000, -5, 32000, 300, 9}}, {Fastline, {319, 0, 0, 199, 40}},
    {Rectangle, {50, 40, 20, 10, 5}}, {Rectangle, {-5, -5, 400, 300, 6}},
    {Simplefillrect, {300, 190, 340, 230, 7}}, {Fillrect, {-20, -20, 5, 5, 8}},
    {Fillrect, {0, 32760, 319, 32767, 8}},
    {Realcircle, {0, 100, 10, 33}}, {Realcircle, {160, 100, 59, 34}}, {Realcircle, {3, 3, 0, 35}},
    {Fixedcircle, {160, 100, 2, 36}}, {Fixedcircle, {319, 199, 49, 37}},
    {Circle, {160, 100, 1, 38}}, {Circle, {0, 0, 511, 39}}, {Circle, {160, 100, 1023, 40}},
    {Simplefillcircle, {10, 190, 30, 41}}, {Fillcircle, {160, 100, 49, 42}},
    {Fillcircle, {100, 100, -7, 43}}, {Fillcircle, {160, 100, 32767, 44}},
    {Ellipse, {160, 100, 5, 1, 45}}, {Ellipse, {160, 100, 4, 2, 46}}, {Ellipse, {0, 199, 59, 20, 47}},
    {Fillellipse, {160, 100, 2, 4, 48}}, {Fillellipse, {160, 100, 59, 59, 49}},
    {Fillellipse, {160, 100, 600, 300, 50}}, {Ellipse, {160, 100, 300, 200, 51}},
};
// clang-format on
constexpr uint16_t FixedCount = sizeof fixedcalls / sizeof fixedcalls[0];
constexpr uint16_t RandomCount = 400;

// Arguments for the random calls: wide enough to leave the screen on every side, with radii up to
// 600 (realcircle keeps to the radii whose points every real type agrees on).
uint32_t seed = 12345;
int16_t pick(int16_t low, int16_t high) {
    seed = seed * 1103515245u + 12345u;
    return int16_t(low + int32_t((seed >> 16) % uint32_t(high - low + 1)));
}

// The range of each argument is its stage's bound widened past the screen on both sides: a
// colour up to 511, a coordinate 100 past each edge, a radius from -2 to 600. Putrow has no
// stage: its columns, row and colour.
int16_t randomargument(uint8_t routine, uint16_t bound) {
    switch (bound) {
    case 256: return pick(0, 511);
    case ScreenWidth: return pick(-100, ScreenWidth + 100);
    case ScreenHeight: return pick(-100, ScreenHeight + 100);
    default: return pick(-2, routine == Realcircle ? 59 : 600);
    }
}

CheckCall randomcall() {
    static constexpr uint16_t putrowbounds[MaxArguments] = {ScreenWidth, ScreenWidth, ScreenHeight,
                                                            256};
    CheckCall c{};
    do c.routine = uint8_t(pick(0, RoutineCount - 1));
    while (shaperoutines[c.routine].arity == 0);
    const ShapeRoutine& r = shaperoutines[c.routine];
    const uint16_t* bounds = c.routine == Putrow ? putrowbounds : r.bounds;
    for (uint8_t i = 0; i < r.arity; ++i) c.a[i] = randomargument(c.routine, bounds[i]);
    return c;
}

void draw(const CheckCall& c) { shaperoutines[c.routine].draw(c.a); }

uint32_t windowhash() {  // FNV-1a over all 65,536 bytes
    uint32_t h = 2166136261u;
    for (uint32_t i = 0; i < WindowBytes; ++i) h = (h ^ framebuffer[uint16_t(i)]) * 16777619u;
    return h;
}

char* hex(char* out, uint32_t v, int digits) {
    static const char digit[] = "0123456789abcdef";
    for (int d = digits - 1; d >= 0; --d, v >>= 4) out[d] = digit[v & 15];
    return out + digits;
}

void report(uint16_t index, const CheckCall& c) {
    // "index routine arguments... hash", CR LF
    char text[4 + 3 + 5 * MaxArguments + 9 + 2];
    char* p = hex(text, index, 4);
    *p++ = ' ';
    p = hex(p, c.routine, 2);
    for (uint8_t i = 0; i < shaperoutines[c.routine].arity; ++i) {
        *p++ = ' ';
        p = hex(p, uint16_t(c.a[i]), 4);
    }
    *p++ = ' ';
    p = hex(p, windowhash(), 8);
    *p++ = '\r';
    *p++ = '\n';
    checkwrite(text, uint16_t(p - text));
}

}  // namespace

void runpixelcheck() {
    checkopen();
    setmode(19);
    for (uint16_t i = 0; i < FixedCount + RandomCount; ++i) {
        CheckCall c = i < FixedCount ? fixedcalls[i] : randomcall();
        clearscreen();
        draw(c);
        report(i, c);
    }
    setmode(3);
    checkclose();
}
