// What every program of the host build does with its command line as GNU programs do: --help and
// --version, a wrong argument named on standard error with the hint to --help (status 2), and a
// write error on standard output reported (status 1).
#pragma once

// Prints "PROGRAM VERSION" and the licence lines on standard output.
void printversion(const char* program);

// Flushes standard output; when anything written to it was lost, says "PROGRAM: write error: ..."
// on standard error and returns 1. Returns 0 otherwise.
int flushoutput(const char* program);

// "PROGRAM: MESSAGE" (printf-style) and "Try 'PROGRAM --help' for more information." on standard
// error; returns 2, the status to end with.
[[gnu::format(printf, 2, 3)]] int usageerror(const char* program, const char* format, ...);

// The usage error for an argument the program does not take: "unrecognized option '--x'",
// "invalid option -- 'x'" or "extra operand 'x'". Returns 2.
int badargument(const char* program, const char* arg);

// For argv[i], an option that must be the only argument: -1 when it is, else the usage error that
// names the first other argument, and 2.
int onlyargument(int argc, char** argv, int i, const char* program);

// For argv[i] being --help or --version, the only argument: prints the answer (the usage, or the
// version) on standard output and returns 0, or 1 when it could not be written. With other
// arguments, names the first of them as onlyargument does and returns 2. For any other option
// returns -1 and prints nothing.
int standardoption(int argc, char** argv, int i, const char* program, const char* usage);

// For the programs that take no argument: returns when there is none; otherwise ends the process
// with the status of --help or --version, or with the usage error for the first argument.
void takenoarguments(int argc, char** argv, const char* program, const char* usage);
