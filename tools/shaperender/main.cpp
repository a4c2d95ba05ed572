// shaperender: draws the calls read from standard input into one frame buffer and writes it out.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "command_line.h"
#include "frame_buffer.h"
#include "render.h"
#include "render_demo.h"
#include "routine_table.h"

namespace {

std::string usagetext() {
    return "usage: shaperender [--raw FILE] [--png FILE [--scale N] [--aspect]] < calls\n"
           "       shaperender --demo B1,...,B" + std::to_string(StageCount) +
           " --stage K [--raw FILE] [--png FILE ...]\n"
           "       shaperender --list\n"
           "With --demo, the demo runs with stage i drawing Bi batches, and the picture of\n"
           "stage K is written as it stands just before that stage is cleared.\n"
           "--list writes one line per routine: its name and number of arguments, and for\n"
           "a stage of the demo the stage's number, batch size and bounds.\n"
           "Each line of input is a call, ROUTINE ARG..., with 16-bit integer arguments;\n"
           "blank lines and lines starting with # are skipped. Routines:\n" +
           routinelist();
}

void usage() { std::fputs(usagetext().c_str(), stderr); }

}  // namespace

int main(int argc, char** argv) {
    FrameOutput out;
    const char* demo = nullptr;
    int stage = 0;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        std::string table = routinetable();
        if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "shaperender: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        int status = standardoption(arg, "shaperender", usagetext().c_str());
        if (status >= 0) return status;
        bool hasvalue = i + 1 < argc;
        if (std::strcmp(arg, "--raw") == 0 && hasvalue) {
            out.rawpath = argv[++i];
        } else if (std::strcmp(arg, "--png") == 0 && hasvalue) {
            out.pngpath = argv[++i];
        } else if (std::strcmp(arg, "--scale") == 0 && hasvalue) {
            char* end;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 16) {
                std::fprintf(stderr, "shaperender: --scale takes a number from 1 to 16\n");
                return 2;
            }
            out.scale = int(n);
        } else if (std::strcmp(arg, "--demo") == 0 && hasvalue) {
            demo = argv[++i];
        } else if (std::strcmp(arg, "--stage") == 0 && hasvalue) {
            stage = std::atoi(argv[++i]);
        } else if (std::strcmp(arg, "--aspect") == 0) {
            out.aspect = true;
        } else {
            usage();
            return 2;
        }
    }
    if (out.rawpath.empty() && out.pngpath.empty()) {
        usage();
        return 2;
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
