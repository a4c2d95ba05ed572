#include "markup.h"

std::vector<StyledChar> scanmarkup(const SourceLine& line, size_t from, size_t to,
                                   Emphasis& emphasis, uint8_t attribute) {
    std::vector<StyledChar> chars;
    eachstyledchar(line, from, to, emphasis, attribute,
                   [&](const StyledChar& c) { chars.push_back(c); });
    return chars;
}

void requireclosed(const Emphasis& emphasis, const std::string& file, int line, int column) {
    if (!emphasis.open) return;
    fail(file, line, column,
         "unclosed emphasis: the * at line " + std::to_string(emphasis.line) + " column " +
             std::to_string(emphasis.column) + " must be closed within its paragraph or line");
}

Cells cellsof(const std::vector<StyledChar>& chars) {
    Cells cells;
    for (const StyledChar& c : chars) cells.push_back(c.cell);
    return cells;
}
