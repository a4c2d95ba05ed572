#include "command_line.h"

#include <cerrno>
#include <cstdarg>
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

int flushoutput(const char* program) {
    // A write that failed earlier, while the buffer filled, left the error flag; the flush
    // gives the reason for what is still in the buffer.
    bool lost = std::ferror(stdout) != 0;
    int reason = 0;
    if (std::fflush(stdout) != 0) {
        lost = true;
        reason = errno;
    }
    if (!lost) return 0;
    if (reason != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return 1;
}

int usageerror(const char* program, const char* format, ...) {
    std::fprintf(stderr, "%s: ", program);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\nTry '%s --help' for more information.\n", program);
    return 2;
}

int badargument(const char* program, const char* arg) {
    if (std::strncmp(arg, "--", 2) == 0) return usageerror(program, "unrecognized option '%s'", arg);
    if (arg[0] == '-' && arg[1] != '\0') return usageerror(program, "invalid option -- '%c'", arg[1]);
    return usageerror(program, "extra operand '%s'", arg);
}

int onlyargument(int argc, char** argv, int i, const char* program) {
    if (argc == 2) return -1;
    return usageerror(program, "extra argument '%s' with %s", argv[i == 1 ? 2 : 1], argv[i]);
}

int standardoption(int argc, char** argv, int i, const char* program, const char* usage) {
    bool help = std::strcmp(argv[i], "--help") == 0;
    if (!help && std::strcmp(argv[i], "--version") != 0) return -1;
    int status = onlyargument(argc, argv, i, program);
    if (status >= 0) return status;
    if (help) {
        std::fputs(usage, stdout);
    } else {
        printversion(program);
    }
    return flushoutput(program);
}

void takenoarguments(int argc, char** argv, const char* program, const char* usage) {
    if (argc <= 1) return;
    int status = standardoption(argc, argv, 1, program, usage);
    std::exit(status >= 0 ? status : badargument(program, argv[1]));
}
