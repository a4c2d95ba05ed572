// Body paragraphs and list items, filled greedily to the screen at build time.
#pragma once

#include <string>
#include <vector>

#include "rows.h"
#include "source_text.h"

constexpr int FillWidth = 78;  // a filled line ends at column 77 at the latest
constexpr int LeastIndent = 2;

// Whether text (a source line) opens a list item: its first word is -, •, ■, ►, » or a number
// or a letter followed by . or ).
bool startslistitem(const std::string& text);

// The rows of one paragraph: its words joined by single spaces and filled into lines, indented by
// the leading spaces of its first line (at least 2); a list item's lines hang under its second
// word.
std::vector<Row> fillparagraph(const std::vector<const SourceLine*>& lines,
                               const std::string& file);
