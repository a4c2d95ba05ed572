// What a terminal can do, as its terminfo entry tells (through libtinfo), with every string the
// renderer may send worked out once: padding dropped, parameters filled in.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "terminal_cells.h"

// The renderer's reach: the text buffer's 80 columns and at most 80 rows.
constexpr int CapsMaxRows = 80;
constexpr int CapsMaxColumns = 80;

// A parameter string of the terminal's, filled in for each place or count the first time the
// renderer asks for it, then kept: a start-up works out only the handful its first screen sends,
// not the thousands of a full table (six thousand cursor addresses alone). Entry (r, c) is the
// pattern filled with r and c, entry i of a one-parameter string the pattern filled with i;
// entries below the first, and every entry of an empty pattern, are empty. A table belongs to one
// thread: asking fills it.
class FilledStrings {
public:
    FilledStrings(int rows, int cols, int first = 0) : rows_(rows), cols_(cols), first_(first) {}

    // The pattern, as terminfo gives it without padding; forgets whatever was filled before.
    void take(std::string pattern);

    // One-parameter strings: entry i, 0 <= i < cols.
    const std::string& operator[](int i) const { return at(0, i); }

    // Two-parameter strings (the cursor address): entry r, c as cup[r][c].
    struct Row {
        const FilledStrings& table;
        int r;
        const std::string& operator[](int c) const { return table.at(r, c); }
    };
    Row row(int r) const { return {*this, r}; }

    const std::string& at(int r, int c) const;

private:
    int rows_, cols_, first_;
    std::string pattern_;
    // Row r's strings, made on its first use; known_ marks those filled in.
    mutable std::unique_ptr<std::unique_ptr<std::string[]>[]> filled_;
    mutable std::unique_ptr<std::unique_ptr<bool[]>[]> known_;
};

// The two-parameter table reads as cup[r][c].
struct CursorAddresses : FilledStrings {
    CursorAddresses(int rows, int cols) : FilledStrings(rows, cols) {}
    Row operator[](int r) const { return row(r); }
};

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

    // The parameter strings, for every row and column the renderer reaches (index 0 of the
    // counted moves is unused and empty). Empty where the terminal has no such string.
    CursorAddresses cup{CapsMaxRows, CapsMaxColumns};
    FilledStrings hpa{1, CapsMaxColumns}, vpa{1, CapsMaxRows};
    FilledStrings cuf{1, CapsMaxColumns + 1, 1}, cub{1, CapsMaxColumns + 1, 1};
    FilledStrings cud{1, CapsMaxRows + 1, 1}, cuu{1, CapsMaxRows + 1, 1};
    FilledStrings indn{1, CapsMaxRows + 1, 1}, rin{1, CapsMaxRows + 1, 1};
    FilledStrings ech{1, CapsMaxColumns + 1, 1};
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
