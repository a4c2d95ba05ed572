#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "version.h"

void printversion(const char* program) {
    std::printf(
        "%s %s\n"
        "SEGMENT:OFFSET, the disk magazine for the low-level PC programmer, issue 1.\n"
        "The code is under the MIT licence, the articles and pictures under CC BY 4.0.\n",
        program, ISSUE_VERSION);
}

int standardoption(const char* arg, const char* program, const char* usage) {
    if (std::strcmp(arg, "--help") == 0) {
        std::fputs(usage, stdout);
    } else if (std::strcmp(arg, "--version") == 0) {
        printversion(program);
    } else {
        return -1;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

void takenoarguments(int argc, char** argv, const char* program, const char* usage) {
    if (argc <= 1) return;
    int status = argc == 2 ? standardoption(argv[1], program, usage) : -1;
    if (status >= 0) std::exit(status);
    std::fprintf(stderr, "%s: unknown argument '%s'\n", program, argv[1]);
    std::fputs(usage, stderr);
    std::exit(2);
}
