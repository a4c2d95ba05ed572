#include "markup.h"

std::vector<StyledChar> scanmarkup(const SourceLine& line, size_t from, size_t to,
                                   Emphasis& emphasis, uint8_t attribute) {
    std::vector<StyledChar> chars;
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
        chars.push_back({Cell{static_cast<uint8_t>(c), shown}, column});
    }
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
