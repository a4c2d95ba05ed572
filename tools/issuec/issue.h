// The whole issue laid out: the front block, the section table and the image rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "rows.h"
#include "section.h"

constexpr int MaxFrontBlockLines = 22;  // header lines and menu entries together

struct SectionEntry {
    std::string title;  // UTF-8, as written
    int start;
    int rows;
};

struct Issue {
    int headerrows = 0;
    std::vector<SectionEntry> sections;
    std::vector<Row> frontblock;  // FrontBlockRows rows
    std::vector<Row> image;       // rowcount rows, then the all-zero row
    int rowcount() const { return static_cast<int>(image.size()) - 1; }
};

// Reads DIR/front.txt and DIR/NN-*.txt (sorted by name) and lays out the issue; a bad source or a
// broken invariant is a SourceError naming its file, line and column.
Issue compileissue(const std::filesystem::path& dir);

// The header rows of front.txt: each line centred, attribute 0x0F, blank lines 80 spaces.
std::vector<Row> readfront(const SourceFile& file);
