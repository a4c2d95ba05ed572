// Rows as issuec builds them: 80 cells of the text screen, with the few helpers every part of the
// layout shares.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "issue_data.h"

using Row = std::array<Cell, 80>;
using Cells = std::vector<Cell>;

constexpr int ScreenColumns = 80;

// 80 spaces in attribute.
Row blankrow(uint8_t attribute);
// 80 cells of byte 0 in attribute 0: the rows that are never shown.
Row zerorow();
// cells from column on, the rest of the row spaces in attribute (cells must fit).
Row rowof(const Cells& cells, int column, uint8_t attribute);
// A row with text centred: floor((80 - length) / 2) spaces first.
Row centredrow(const Cells& cells, uint8_t attribute);
// text as cells of one attribute.
Cells plaincells(const std::string& text, uint8_t attribute);
