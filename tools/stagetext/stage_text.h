// The demo's stages as the texts of a release give them (the manual pages, the desktop entry, the
// package's description, the floppy's README.TXT): their number, in figures and in words, and
// their list, taken from the routine table, never written into a text by hand.
#pragma once

#include <string>

// A count in English words: 13 "thirteen", 21 "twenty-one", 105 "one hundred and five".
std::string numberword(unsigned n);

// The text with each placeholder replaced:
//   {{stages}}           the number of stages, 13
//   {{stages in words}}  the same in words, thirteen
//   {{first stage}}      the first stage's routine, putpixel
//   {{last stage}}       the last stage's routine, fillellipse
//   {{stage list}}       a line for each stage: its number, routine and batch size, in columns
// On a placeholder it does not know, or one left open, returns false with what is wrong.
bool fillstages(const std::string& text, std::string& out, std::string& error);
