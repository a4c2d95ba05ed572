// The terminal renderer: what the terminal shows, kept as a shadow of looks (terminal_cells.h),
// and the bytes that bring it to what the text buffer holds.
//
// Each frame compares the buffer with the shadow. Rows that moved by whole rows are moved by
// scrolling; then every row that still differs is brought right by the cheapest bytes found:
// cursor moves (absolute, CR and LF, relative, or writing over cells that already match), one SGR
// per change of rendition, erase to end of line only where erasing paints the background, and the
// last cell of the screen written without scrolling it. Nothing here does I/O: the console sends
// what it is given.
#pragma once

#include <stdint.h>

#include <string>

#include "terminal_caps.h"
#include "terminal_cells.h"

// The glyphs as the terminal gets them (UTF-8 or ASCII bytes for each code page 437 byte), and
// the depth that styles are built for.
struct RenderSetup {
    ColourDepth depth = ColourDepth::Sixteen;
    std::string glyph[256];
};
// Glyph bytes for every code page 437 byte: UTF-8 of its glyph, or the ASCII stand-in.
void setglyphs(RenderSetup& setup, bool unicode);

constexpr uint32_t UnknownCell = 0x10000;  // a cell whose look is not known

struct ShownScreen {
    int termrows = 0, termcols = 0;  // the terminal's size
    int rows = 0, cols = 0;          // the part of it that shows the text buffer's top left
    uint32_t cell[CapsMaxRows * CapsMaxColumns];  // a Look, or UnknownCell
    int row = -1, col = -1;  // the cursor; -1: not known (col also after writing the last column)
    int style = -1;          // the style the terminal draws in; -1: not known
};

// Starts over on a terminal of termrows x termcols of which usedrows rows show the buffer: every
// cell, the cursor and the style unknown.
void resetscreen(ShownScreen& screen, int termrows, int termcols, int usedrows);

// Clears the terminal: in the body's light grey on black where erasing paints the background (the
// shadow then knows every cell), otherwise in whatever the terminal's own colours are (unknown).
void clearscreen(ShownScreen& screen, const TerminalCaps& caps, const RenderSetup& setup,
                 std::string& out);

// Appends the bytes that make the terminal show the buffer's top rows (160 bytes a row, as in the
// text buffer) and updates the shadow to match.
void renderframe(ShownScreen& screen, const TerminalCaps& caps, const RenderSetup& setup,
                 const uint8_t* buffer, std::string& out);

// The style change to style (nothing when it is showing), as one sequence.
void setstyle(ShownScreen& screen, const TerminalCaps& caps, const RenderSetup& setup,
              uint8_t style, std::string& out);
