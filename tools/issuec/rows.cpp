#include "rows.h"

Row blankrow(uint8_t attribute) {
    Row row;
    row.fill(Cell{' ', attribute});
    return row;
}

Row zerorow() {
    Row row;
    row.fill(Cell{0, 0});
    return row;
}

Row rowof(const Cells& cells, int column, uint8_t attribute) {
    Row row = blankrow(attribute);
    for (size_t i = 0; i < cells.size(); ++i) row.at(column + i) = cells[i];
    return row;
}

Row centredrow(const Cells& cells, uint8_t attribute) {
    return rowof(cells, (ScreenColumns - static_cast<int>(cells.size())) / 2, attribute);
}

Cells plaincells(const std::string& text, uint8_t attribute) {
    Cells cells;
    for (char c : text) cells.push_back(Cell{static_cast<uint8_t>(c), attribute});
    return cells;
}
