#include "routine_recorder.h"

#include "circles.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"

std::vector<Call> calls;
std::function<void(const Call&)> oncall;

static uint8_t window[WindowBytes];
const FrameMemory framebuffer = window;

void resetrecorder() {
    calls.clear();
    oncall = nullptr;
}

int countcalls(const std::string& name) {
    int n = 0;
    for (const Call& c : calls) n += c.name == name;
    return n;
}

static void record(const char* name, std::vector<int16_t> args) {
    calls.push_back({name, std::move(args)});
    if (oncall) oncall(calls.back());
}

void setmode(int16_t mode) { record("setmode", {mode}); }
void clearscreen() { record("clearscreen", {}); }
void putpixel(int16_t x, int16_t y, int16_t c) { record("putpixel", {x, y, c}); }
void putrow(int16_t x1, int16_t x2, int16_t y, int16_t c) { record("putrow", {x1, x2, y, c}); }

#define RECORD5(name)                                                  \
    void name(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) { \
        record(#name, {a, b, c, d, e});                                \
    }
#define RECORD4(name) \
    void name(int16_t a, int16_t b, int16_t c, int16_t d) { record(#name, {a, b, c, d}); }
RECORD5(line)
RECORD5(fastline)
RECORD5(rectangle)
RECORD5(simplefillrect)
RECORD5(fillrect)
RECORD4(realcircle)
RECORD4(fixedcircle)
RECORD4(circle)
RECORD4(simplefillcircle)
RECORD4(fillcircle)
RECORD5(ellipse)
RECORD5(fillellipse)
