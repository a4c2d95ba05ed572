// Body paragraphs and list items, filled greedily to the screen at build time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rows.h"
#include "source_text.h"

constexpr int FillWidth = 78;  // a filled line ends at column 77 at the latest
constexpr int LeastIndent = 2;

// Whether text (a source line) opens a list item: its first word is -, •, ■, ►, » or a number
// or a letter followed by . or ).
bool startslistitem(const std::string& text);

// Fills one paragraph and hands its rows to emit as they are made: its words joined by single
// spaces and filled into lines, indented by the leading spaces of its first line (at least 2); a
// list item's lines hang under its second word. more gives the paragraph's next line, nullptr
// after its last.
void fillparagraph(const SourceLine& first, const std::function<const SourceLine*()>& more,
                   const std::string& file, const std::function<void(const Row&)>& emit);
