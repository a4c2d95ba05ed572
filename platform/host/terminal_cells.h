// How a cell of the text buffer looks in a terminal: which glyph, which colours.
//
// Kept apart from the curses code so that the mapping can be checked byte by byte.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// What the terminal can do with colour, best first.
enum class ColourDepth : uint8_t {
    Direct,   // 24-bit colour: the exact VGA values
    Sixteen,  // the eight colours and their bright set
    Eight,    // eight colours; bright foregrounds through bold
    None,     // no colour: reverse video for coloured backgrounds, bold for bright
};

// colours and pairs as terminfo reports them; rgb: terminfo's RGB flag; colorterm: $COLORTERM.
ColourDepth colourdepth(int colours, int pairs, bool rgb, const char* colorterm);

// The terminal's palette number of VGA text colour 0-15 (VGA counts blue first, ANSI red first).
int ansicolour(uint8_t vgacolour);

// VGA text colour 0-15 as 8-bit red, green and blue: the default palette's 6-bit values * 255/63.
struct Rgb {
    uint8_t r, g, b;
};
Rgb vgargb(uint8_t vgacolour);

// One attribute byte in the terminal: the colour pair (1 + background * colours + foreground,
// never pair 0, whose colours are the terminal's own) and the video attributes it needs.
struct CellStyle {
    short pair;   // 0 when there is no colour
    bool bold;    // the bright foreground where the palette has no bright set
    bool reverse; // a coloured background without colour
    bool blink;   // bit 7
    bool hidden;  // foreground equals background: the glyph could not be seen anyway
};
CellStyle cellstyle(uint8_t attribute, ColourDepth depth);

// The colour pairs cellstyle uses (1 to pairsneeded - 1) and their colours as ncurses wants them
// for depth: palette numbers, or 0xRRGGBB for a terminfo entry with direct colour.
int pairsneeded(ColourDepth depth);
void paircolours(short pair, ColourDepth depth, int& foreground, int& background);

// The character shown for byte: its code page 437 glyph, or a plain-ASCII stand-in when the
// terminal cannot show Unicode. Never a control character.
char32_t cellglyph(uint8_t byte, bool unicode);

// Rewrites the colour parameters of SGR sequences (palette colours 0-15 in their 30-37, 90-97,
// 40-47, 100-107 and 38;5;n / 48;5;n forms) into 24-bit colour with the exact VGA values, for a
// terminal that says it has direct colour ($COLORTERM) where terminfo does not. Sequences may
// be split across calls; everything else passes unchanged.
struct SgrRewriter {
    enum State : uint8_t { Text, Escape, Params } state = Text;
    std::string params;
};
void sgrrewrite(SgrRewriter& rewriter, const char* bytes, size_t count, std::string& out);
