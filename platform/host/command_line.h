// The options every program of the host build answers: --help and --version.
#pragma once

// Prints "PROGRAM VERSION" and the licence lines on standard output.
void printversion(const char* program);

// For --help or --version, prints the answer (the usage, or the version) on standard output and
// returns the status to end with: 0, or 1 when the output could not be written. For any other
// argument returns -1 and prints nothing.
int standardoption(const char* arg, const char* program, const char* usage);

// For the programs that take no other argument: returns when there is none, ends the process
// after --help or --version (status 0), and after anything else prints the usage on standard
// error and ends with status 2.
void takenoarguments(int argc, char** argv, const char* program, const char* usage);
