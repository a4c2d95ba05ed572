#include "render_demo.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "script_keyboard.h"

bool renderdemo(const std::string& batches, const std::string& stagetext, std::string& error) {
    const std::string stages = std::to_string(StageCount);
    const std::string badcounts =
        "--demo takes " + stages + " batch counts from 0 to 65535, separated by commas";
    uint16_t counts[StageCount];
    int n = 0;
    const char* p = batches.c_str();
    for (;;) {
        char* end;
        long value = std::strtol(p, &end, 10);
        if (end == p || value < 0 || value > 65535 || n == StageCount ||
            (*end != ',' && *end != '\0')) {
            error = badcounts;
            return false;
        }
        counts[n++] = uint16_t(value);
        if (*end == '\0') break;
        p = end + 1;
    }
    if (n != StageCount) {
        error = badcounts;
        return false;
    }
    int stage = 0;
    const char* end = stagetext.data() + stagetext.size();
    auto [last, ec] = std::from_chars(stagetext.data(), end, stage);
    if (ec != std::errc() || last != end || stage < 1 || stage > StageCount) {
        error = "--stage takes a stage number from 1 to " + stages;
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
