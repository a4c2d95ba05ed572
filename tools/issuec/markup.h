// The inline markup of body text: *emphasis* (attribute 0x0B), \* for a star, \\ for a backslash.
#pragma once

#include <string>
#include <vector>

#include "rows.h"
#include "source_text.h"

struct StyledChar {
    Cell cell;
    int column;  // where it stands in the source line
};

// Whether an emphasis is open, and where it was opened (for the message when it is not closed).
struct Emphasis {
    bool open = false;
    int line = 0;
    int column = 0;
};

// Hands the characters of line.text[from, to) to take one at a time, with markup applied: plain
// characters in attribute, emphasised ones (and spaces inside an emphasis) in AttrEmphasis.
// emphasis carries over calls.
template <typename Take>
void eachstyledchar(const SourceLine& line, size_t from, size_t to, Emphasis& emphasis,
                    uint8_t attribute, Take take) {
    const std::string& text = line.text;
    for (size_t i = from; i < to; ++i) {
        int column = static_cast<int>(i) + 1;
        char c = text[i];
        if (c == '\\' && i + 1 < to && (text[i + 1] == '*' || text[i + 1] == '\\')) {
            c = text[++i];
        } else if (c == '*') {
            emphasis = Emphasis{!emphasis.open, line.number, column};
            continue;
        }
        uint8_t shown = emphasis.open ? AttrEmphasis : attribute;
        take(StyledChar{Cell{static_cast<uint8_t>(c), shown}, column});
    }
}

// The same characters in a vector.
std::vector<StyledChar> scanmarkup(const SourceLine& line, size_t from, size_t to,
                                   Emphasis& emphasis, uint8_t attribute);

// Fails at file:line:column when an emphasis is still open there.
void requireclosed(const Emphasis& emphasis, const std::string& file, int line, int column);

Cells cellsof(const std::vector<StyledChar>& chars);
