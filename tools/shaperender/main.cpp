// shaperender: draws the calls read from standard input into one frame buffer and writes it out.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
           " --stage K [--raw FILE] [--png FILE ...]\n"
           "       shaperender --list\n"
           "With --demo, the demo runs with stage i drawing Bi batches, and the picture of\n"
           "stage K is written as it stands just before that stage is cleared.\n"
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

}  // namespace

int main(int argc, char** argv) {
    FrameOutput out;
    const char* demo = nullptr;
    const char* stage = "";
    const char* crop = nullptr;
    long cropwidth = 0, cropheight = 0;
    std::string usage = usagetext();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-' || arg[1] == '\0') return badargument("shaperender", arg);
        int status = standardoption(argc, argv, i, "shaperender", usage.c_str());
        if (status >= 0) return status;
        if (std::strcmp(arg, "--list") == 0) {
            status = onlyargument(argc, argv, i, "shaperender");
            if (status >= 0) return status;
            std::string table = routinetable();
            std::fputs(table.c_str(), stdout);
            return flushoutput("shaperender");
        }
        static const char* const takevalue[] = {"--raw", "--png", "--scale", "--demo", "--stage",
                                                "--crop"};
        for (const char* option : takevalue) {
            if (std::strcmp(arg, option) == 0 && i + 1 == argc) {
                return usageerror("shaperender", "option '%s' requires an argument", arg);
            }
        }
        if (std::strcmp(arg, "--raw") == 0) {
            out.rawpath = argv[++i];
        } else if (std::strcmp(arg, "--png") == 0) {
            out.pngpath = argv[++i];
        } else if (std::strcmp(arg, "--scale") == 0) {
            char* end;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 16) {
                std::fprintf(stderr, "shaperender: --scale takes a number from 1 to 16\n");
                return 2;
            }
            out.shape.scale = int(n);
        } else if (std::strcmp(arg, "--demo") == 0) {
            demo = argv[++i];
        } else if (std::strcmp(arg, "--stage") == 0) {
            stage = argv[++i];
        } else if (std::strcmp(arg, "--aspect") == 0) {
            out.shape.aspect = true;
        } else if (std::strcmp(arg, "--crop") == 0) {
            crop = argv[++i];
            if (!parsecrop(crop, cropwidth, cropheight)) {
                std::fprintf(stderr, "shaperender: --crop takes WxH, two numbers from 1\n");
                return 2;
            }
        } else if (std::strcmp(arg, "--transparent") == 0) {
            out.shape.transparent = true;
        } else {
            return badargument("shaperender", arg);
        }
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

    std::string error;
    if (demo != nullptr) {
        if (!renderdemo(demo, stage, error)) {
            std::fprintf(stderr, "shaperender: %s\n", error.c_str());
            return 2;
        }
    } else {
        std::vector<DrawCall> calls;
        if (!parsecalls(std::cin, calls, error)) {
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
