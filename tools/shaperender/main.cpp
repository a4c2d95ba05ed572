// shaperender: draws the calls read from standard input into one frame buffer and writes it out.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>

#include "command_line.h"
#include "frame_buffer.h"
#include "render.h"
#include "render_demo.h"
#include "routine_table.h"

namespace {

std::string usagetext() {
    return "usage: shaperender [--raw FILE] [--png FILE [PICTURE OPTIONS]] < calls\n"
           "       shaperender --demo B1,...,B" +
           std::to_string(StageCount) +
           "|pictures --stage K|last [--raw FILE] [--png FILE ...]\n"
           "       shaperender --list\n"
           "With --demo, the demo runs with stage i drawing Bi batches (pictures: as many\n"
           "as the stage's published picture shows), and the picture of stage K (or of the\n"
           "last) is written as it stands just before that stage is cleared.\n"
           "--list writes one line per routine: its name and number of arguments, and for\n"
           "a stage of the demo the stage's number, batch size and bounds.\n"
           "Picture options: --scale N (each pixel N x N), --aspect (the 4:3 picture of a\n"
           "monitor, 320 x 240), --crop WxH (only the top-left W x H of the picture),\n"
           "--transparent (colour 0 transparent).\n"
           "Each line of input is a call, ROUTINE ARG..., with 16-bit integer arguments;\n"
           "blank lines and lines starting with # are skipped. Routines:\n" +
           routinelist();
}

// A whole number at text, up to end; one too large for a long is as large as a long goes.
const char* parsenumber(const char* text, const char* end, long& value) {
    auto [stop, ec] = std::from_chars(text, end, value);
    if (ec == std::errc::result_out_of_range) value = std::numeric_limits<long>::max();
    return ec == std::errc::invalid_argument ? text : stop;
}

// "WxH", two numbers from 1; whether they fit the picture is checked once scale and aspect are
// known.
bool parsecrop(const char* text, long& w, long& h) {
    const char* end = text + std::strlen(text);
    const char* x = parsenumber(text, end, w);
    if (x == text || x == end || *x != 'x') return false;
    const char* last = parsenumber(x + 1, end, h);
    return last != x + 1 && last == end && w >= 1 && h >= 1;
}

// The options, in the order of the switch below.
enum Option { Raw, Png, Scale, Demo, Stage, Aspect, Crop, Transparent, List };
const OptionSpec options[] = {
    {.name = "raw", .value = true},   {.name = "png", .value = true},
    {.name = "scale", .value = true}, {.name = "demo", .value = true},
    {.name = "stage", .value = true}, {.name = "aspect"},
    {.name = "crop", .value = true},  {.name = "transparent"},
    {.name = "list", .alone = true},
};

// Whether two outputs are one file: the same path, however it is spelt, through the folders as
// they are now.
bool samefile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    if (error) return a == b;
    fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    return error ? a == b : first == second;
}

}  // namespace

int main(int argc, char** argv) {
    FrameOutput out;
    const char* demo = nullptr;
    const char* stage = nullptr;
    const char* crop = nullptr;
    long cropwidth = 0, cropheight = 0;
    std::string usage = usagetext();
    ParsedArguments parsed;
    int status = parsearguments(argc, argv, "shaperender", usage.c_str(), options, false, parsed);
    if (status >= 0) return status;
    for (const ParsedArguments::Given& given : parsed.options) {
        const char* value = given.value;
        switch (Option(given.option)) {
        case List: {
            std::string table = routinetable();
            std::fputs(table.c_str(), stdout);
            return flushoutput("shaperender");
        }
        case Raw:
            out.rawpath = value;
            break;
        case Png:
            out.pngpath = value;
            break;
        case Scale: {
            char* end;
            long n = std::strtol(value, &end, 10);
            if (*end != '\0' || n < 1 || n > 16) {
                std::fprintf(stderr, "shaperender: --scale takes a number from 1 to 16\n");
                return 2;
            }
            out.shape.scale = int(n);
            break;
        }
        case Demo:
            demo = value;
            break;
        case Stage:
            stage = value;
            break;
        case Aspect:
            out.shape.aspect = true;
            break;
        case Crop:
            crop = value;
            if (!parsecrop(crop, cropwidth, cropheight)) {
                std::fprintf(stderr, "shaperender: --crop takes WxH, two numbers from 1\n");
                return 2;
            }
            break;
        case Transparent:
            out.shape.transparent = true;
            break;
        }
    }
    if (demo != nullptr && stage == nullptr) {
        return usageerror("shaperender", "--demo needs --stage K, the stage to write");
    }
    if (demo == nullptr && stage != nullptr) {
        return usageerror("shaperender", "--stage is for --demo: calls read from standard input "
                                         "have no stages");
    }
    long fullheight = (out.shape.aspect ? 240 : 200) * out.shape.scale;
    if (cropwidth > 320 * out.shape.scale || cropheight > fullheight) {
        std::fprintf(stderr, "shaperender: --crop %s is larger than the picture\n", crop);
        return 2;
    }
    out.shape.width = int(cropwidth);
    out.shape.height = int(cropheight);
    if (out.rawpath.empty() && out.pngpath.empty()) {
        return usageerror("shaperender", "no picture to write: give --raw FILE or --png FILE");
    }
    if (!out.rawpath.empty() && !out.pngpath.empty() && samefile(out.rawpath, out.pngpath)) {
        return usageerror("shaperender", "--raw and --png name the same file, '%s'",
                          out.pngpath.c_str());
    }

    std::string error;
    if (demo != nullptr) {
        if (!renderdemo(demo, stage, error)) {
            std::fprintf(stderr, "shaperender: %s\n", error.c_str());
            return 2;
        }
    } else {
        std::vector<DrawCall> calls;
        if (!parsecalls(std::cin, "standard input", calls, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        setmode(0x13);  // the window starts all zero
        drawcalls(calls);
    }
    if (!writeframe(out, error)) {
        std::fprintf(stderr, "shaperender: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
