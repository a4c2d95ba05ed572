#include "routine_recorder.h"

#include "frame_buffer.h"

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

void record(const char* name, std::vector<int16_t> args) {
    calls.push_back({name, std::move(args)});
    if (oncall) oncall(calls.back());
}

// The drawing routines are recorded by the stand-ins that recorder_stubs makes from the routine
// table; setmode is the platform's.
void setmode(int16_t mode) { record("setmode", {mode}); }
