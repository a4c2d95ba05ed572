// The editor's sources as issuec reads them: lines of UTF-8, each also held in code page 437,
// one byte per column, so that everything after reading works in screen characters.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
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

// A source file, read line by line as the layout asks for its lines: a layout that fails early
// (past the last row, say) never reads the rest. Lines once read stay where they are.
class SourceFile {
public:
    // Opens the file; one that cannot be read is an error. Lines end in LF (a CR before it is
    // dropped).
    explicit SourceFile(const std::filesystem::path& path);

    // Line index (from 0), read on as far as needed; nullptr past the last line.
    const SourceLine* line(size_t index) const;
    // The number of lines, reading the rest of the file.
    size_t linecount() const;

    const std::string path;

private:
    mutable std::ifstream in;
    mutable std::deque<SourceLine> lines;
};
