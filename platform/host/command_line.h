// What every program of the host build does with its command line as GNU programs do: the
// options parsed by getopt_long (so "--", --opt=value, -oFILE and unique abbreviations work, and
// its messages come in the user's language), --help and --version, a wrong argument named on
// standard error with the hint to --help (status 2), and a write error on standard output
// reported (status 1).
#pragma once

#include <span>
#include <vector>

// One option a program takes besides --help and --version.
struct OptionSpec {
    const char* name;    // the long name, without "--", or nullptr for a letter alone
    char letter = 0;     // the short one, or 0 for none
    bool value = false;  // takes a value: --name=VALUE, --name VALUE, -lVALUE, -l VALUE
    bool alone = false;  // must be the only argument, as --help is
};

struct ParsedArguments {
    struct Given {
        int option;         // its index in the program's OptionSpec list
        const char* value;  // or nullptr
    };
    std::vector<Given> options;       // in the order given
    std::vector<const char*> operands;
};

// Reads the command line. A program that takes operands gets them in any order among the
// options; for one that takes none, the first operand is an "extra operand". --help and --version
// are answered here. Returns -1 when the program goes on with parsed, else the status to end with:
// 0 after --help or --version (1 when their answer could not be written), 2 after a usage error.
int parsearguments(int argc, char** argv, const char* program, const char* usage,
                   std::span<const OptionSpec> options, bool takesoperands, ParsedArguments& parsed);

// Prints "PROGRAM VERSION" and the licence lines on standard output.
void printversion(const char* program);

// Flushes standard output; when anything written to it was lost, says "PROGRAM: write error: ..."
// on standard error and returns 1. Returns 0 otherwise.
int flushoutput(const char* program);

// "PROGRAM: MESSAGE" (printf-style) and "Try 'PROGRAM --help' for more information." on standard
// error; returns 2, the status to end with.
[[gnu::format(printf, 2, 3)]] int usageerror(const char* program, const char* format, ...);

// For the programs that take no argument: returns when there is none; otherwise ends the process
// with the status of --help or --version, or with the usage error for the first argument.
void takenoarguments(int argc, char** argv, const char* program, const char* usage);
