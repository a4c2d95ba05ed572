// What a terminal can do, as its terminfo entry tells (through libtinfo), with every string the
// renderer may send worked out once: padding dropped, parameters filled in.
#pragma once

#include <stdint.h>

#include <string>

#include "terminal_cells.h"

// The renderer's reach: the text buffer's 80 columns and at most 80 rows.
constexpr int CapsMaxRows = 80;
constexpr int CapsMaxColumns = 80;

struct TerminalCaps {
    // Flags and numbers.
    bool bce = false;   // erasing paints the current background
    bool am = false;    // writing the last column wraps ...
    bool xenl = false;  // ... only when the next character comes (so the last cell is safe)
    int colours = 0;
    bool rgb = false;

    // Plain strings; empty when the terminal has none.
    std::string cr, cud1, cuu1, cuf1, cub1, ind, ri, el, clear, smcup, rmcup, civis, cnorm, sgr0,
        ich1, smir, rmir, bold, blink, rev;

    // The parameter strings, filled in for every row and column the renderer reaches (index 0 of
    // the counted moves is unused). Empty where the terminal has no such string.
    std::string cup[CapsMaxRows][CapsMaxColumns];
    std::string hpa[CapsMaxColumns], vpa[CapsMaxRows];
    std::string cuf[CapsMaxColumns + 1], cub[CapsMaxColumns + 1];
    std::string cud[CapsMaxRows + 1], cuu[CapsMaxRows + 1];
    std::string indn[CapsMaxRows + 1], rin[CapsMaxRows + 1];
    std::string ech[CapsMaxColumns + 1];
    std::string csrtemplate;          // set the scroll region: csr(top, bottom) below
    std::string setaf[16], setab[8];  // palette colours, when the SGR is not ECMA-48's

    // The terminal speaks ECMA-48's SGR (colours 30-37, 90-97, 40-47; 1, 5, 7 and 22, 25, 27): its
    // changes of rendition are then built as one sequence. Otherwise sgr0, bold, blink, rev and
    // setaf/setab are sent as terminfo has them.
    bool ecmasgr = false;
    bool offcodes = false;
};

// Reads the entry of the terminal that setupterm (or loadterminfo) made current into caps.
void loadcaps(TerminalCaps& caps);

// Makes the entry of $TERM current for loadcaps, for the terminal on fd. False when terminfo does
// not know it.
bool loadterminal(int fd);

// Makes the entry of name current for loadcaps, without a terminal (for the tests and the
// benchmarks). False when terminfo does not know name.
bool loadterminfo(const char* name);

// The scroll region from row top to row bottom (0-based), or "" when there is none.
std::string csr(const TerminalCaps& caps, int top, int bottom);

// A terminfo string without its padding ($<...>).
std::string withoutpadding(const char* cap);
