// The editor's sources as issuec reads them: lines of UTF-8, each also held in code page 437,
// one byte per column, so that everything after reading works in screen characters.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A bad source: what is wrong and where, already in the form "file:line:column: what".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& file, int line, int column, const std::string& what);

// A path that cannot be used at all (a folder that cannot be listed, a section name on something
// that is not a file): "issuec: path: reason".
[[noreturn]] void failpath(const std::string& path, const std::string& reason);

struct SourceLine {
    int number;        // 1-based
    std::string utf8;  // as written, line end removed
    std::string text;  // code page 437: byte i is column i + 1
};

struct SourceFile {
    std::string path;
    std::vector<SourceLine> lines;
};

// Splits UTF-8 into code page 437 bytes; a byte sequence that is not UTF-8, a tab or a character
// without a code page 437 form is a SourceError at its column.
std::string tocp437(const std::string& utf8, const std::string& file, int line);

// Reads a whole file. Lines end in LF (a CR before it is dropped); a file that cannot be read is
// an error.
SourceFile readsource(const std::filesystem::path& path);
