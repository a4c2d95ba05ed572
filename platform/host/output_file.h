// Output files that another user sharing the folder cannot turn: each is written to a new file of
// a name no one can guess, created in the output's own folder (never through a link, with the
// mode the umask leaves of 0666), and renamed into place only once it is whole. What the path
// names now must be a regular file or nothing: a link, a folder or a device there is refused,
// since the rename would put the new file in its place. Only where a tool asks for it is a
// character device or a fifo written in place (standard output as /dev/stdout, a pipe).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct OutputFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

enum class OutputDevices {
    refused,  // only regular files
    written,  // a character device or fifo is written in place
};

// Whether path can be written: true, or false with "PATH: why not" in error. Tools call it before
// their work, so that a refusal costs nothing; the writes check again.
bool usableoutput(const std::string& path, OutputDevices devices, std::string& error);

// Writes every file or, when one fails, none: nothing is left behind, and what the paths named
// before is as it was. On failure, false with "cannot write PATH: reason" (or the refusal of
// usableoutput) in error.
bool writeoutputs(const std::vector<OutputFile>& files, OutputDevices devices, std::string& error);

// One file, its bytes from a string.
bool writeoutput(const std::string& path, const std::string& bytes, OutputDevices devices,
                 std::string& error);
