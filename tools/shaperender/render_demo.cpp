#include "render_demo.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "script_keyboard.h"

namespace {

// The batch counts: "pictures" for each stage's published picture (the routine table's), or one
// number per stage, separated by commas.
bool parsecounts(const std::string& batches, uint16_t (&counts)[StageCount]) {
    if (batches == "pictures") {
        for (int s = 0; s < StageCount; ++s) counts[s] = demostages[s].picture;
        return true;
    }
    int n = 0;
    const char* p = batches.c_str();
    for (;;) {
        char* end;
        long value = std::strtol(p, &end, 10);
        if (end == p || value < 0 || value > 65535 || n == StageCount ||
            (*end != ',' && *end != '\0'))
            return false;
        counts[n++] = uint16_t(value);
        if (*end == '\0') return n == StageCount;
        p = end + 1;
    }
}

// A stage number from 1, or "last".
bool parsestage(const std::string& text, int& stage) {
    if (text == "last") {
        stage = StageCount;
        return true;
    }
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, stage);
    return ec == std::errc() && last == end && stage >= 1 && stage <= StageCount;
}

}  // namespace

bool renderdemo(const std::string& batches, const std::string& stagetext, std::string& error) {
    const std::string stages = std::to_string(StageCount);
    uint16_t counts[StageCount];
    if (!parsecounts(batches, counts)) {
        error = "--demo takes " + stages +
                " batch counts from 0 to 65535, separated by commas, or \"pictures\"";
        return false;
    }
    int stage = 0;
    if (!parsestage(stagetext, stage)) {
        error = "--stage takes a stage number from 1 to " + stages + ", or \"last\"";
        return false;
    }
    static uint8_t picture[WindowBytes];
    resetkeyboard();
    schedulestages(counts, StageCount, stage, picture);
    try {
        demo();
    } catch (const DemoEnd& end) {
        error = "the demo ended early with status " + std::to_string(end.status);
        return false;
    }
    std::memcpy(framebuffer, picture, WindowBytes);
    return true;
}
