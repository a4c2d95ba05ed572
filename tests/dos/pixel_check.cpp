// The pixel check: a fixed list of calls of every drawing routine, each drawn alone into the
// window, and a hash of the whole window after it. The DOS build draws into the real A000h
// window; the host build into its array; the two lists of hashes must be the same.
#include "check_output.h"
#include "circles.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"
#include "pixel_check.h"

namespace {

enum Routine : uint8_t {
    Putpixel, Putrow, Line, Fastline, Rectangle, Simplefillrect, Fillrect, Realcircle,
    Fixedcircle, Circle, Simplefillcircle, Fillcircle, Ellipse, Fillellipse, RoutineCount,
};
constexpr uint8_t Arguments[RoutineCount] = {3, 4, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 5, 5};

struct CheckCall {
    uint8_t routine;
    int16_t a[5];
};

// Edge cases: clipping at every edge, both directions of the line examples, the smallest and
// out-of-range radii, colours past 255.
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
constexpr uint16_t FixedCount = sizeof fixedcalls / sizeof fixedcalls[0];
constexpr uint16_t RandomCount = 400;

// Arguments for the random calls: wide enough to leave the screen on every side, with radii up to
// 600 (realcircle keeps to the radii whose points every real type agrees on).
uint32_t seed = 12345;
int16_t pick(int16_t low, int16_t high) {
    seed = seed * 1103515245u + 12345u;
    return int16_t(low + int32_t((seed >> 16) % uint32_t(high - low + 1)));
}

CheckCall randomcall() {
    CheckCall c{};
    c.routine = uint8_t(pick(0, RoutineCount - 1));
    c.a[0] = pick(-100, 420);
    c.a[1] = pick(-100, 300);
    bool round = c.routine >= Realcircle && c.routine <= Fillcircle;
    bool oval = c.routine >= Ellipse;
    if (c.routine == Putpixel) {
        c.a[2] = pick(0, 511);
    } else if (round) {
        c.a[2] = pick(-2, c.routine == Realcircle ? 59 : 600);
        c.a[3] = pick(0, 511);
    } else if (oval) {
        c.a[2] = pick(-2, 600);
        c.a[3] = pick(-2, 600);
        c.a[4] = pick(0, 511);
    } else if (c.routine == Putrow) {
        c.a[2] = pick(-100, 300);
        c.a[3] = pick(0, 511);
    } else {
        c.a[2] = pick(-100, 420);
        c.a[3] = pick(-100, 300);
        c.a[4] = pick(0, 511);
    }
    return c;
}

void draw(const CheckCall& c) {
    const int16_t* a = c.a;
    switch (c.routine) {
    case Putpixel: putpixel(a[0], a[1], a[2]); break;
    case Putrow: putrow(a[0], a[1], a[2], a[3]); break;
    case Line: line(a[0], a[1], a[2], a[3], a[4]); break;
    case Fastline: fastline(a[0], a[1], a[2], a[3], a[4]); break;
    case Rectangle: rectangle(a[0], a[1], a[2], a[3], a[4]); break;
    case Simplefillrect: simplefillrect(a[0], a[1], a[2], a[3], a[4]); break;
    case Fillrect: fillrect(a[0], a[1], a[2], a[3], a[4]); break;
    case Realcircle: realcircle(a[0], a[1], a[2], a[3]); break;
    case Fixedcircle: fixedcircle(a[0], a[1], a[2], a[3]); break;
    case Circle: circle(a[0], a[1], a[2], a[3]); break;
    case Simplefillcircle: simplefillcircle(a[0], a[1], a[2], a[3]); break;
    case Fillcircle: fillcircle(a[0], a[1], a[2], a[3]); break;
    case Ellipse: ellipse(a[0], a[1], a[2], a[3], a[4]); break;
    case Fillellipse: fillellipse(a[0], a[1], a[2], a[3], a[4]); break;
    }
}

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
    // "index routine arguments... hash"
    char text[64];
    char* p = hex(text, index, 4);
    *p++ = ' ';
    p = hex(p, c.routine, 2);
    for (uint8_t i = 0; i < Arguments[c.routine]; ++i) {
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
