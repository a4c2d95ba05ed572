// A double of the frame buffer's platform and of the drawing routines that records every
// call instead of drawing, linked in place of the real ones. The routines' stand-ins are made
// from the routine table at build time (recorder_stubs.cpp); each calls record.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

struct Call {
    std::string name;
    std::vector<int16_t> args;
};

extern std::vector<Call> calls;
extern std::function<void(const Call&)> oncall;  // runs after each call is recorded

void record(const char* name, std::vector<int16_t> args);
void resetrecorder();
int countcalls(const std::string& name);
