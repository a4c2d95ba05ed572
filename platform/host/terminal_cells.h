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

// What the terminal shows for the text that follows: video attributes, colours (as the SGR
// parameters that name them, "39"/"49" for the terminal's own) and the G0 character set.
struct Rendition {
    bool known = false;   // false: anything may be showing; pass curses' sequences as they are
    uint16_t flags = 0;   // bit n: SGR n (1 bold, 2 dim, 3 italic, 4 underline, 5 blink, ...)
    std::string fg = "39", bg = "49";
    char g0 = 0;          // 0: not known
};

// Passes curses' output on to the terminal with each change of rendition as short as it can be.
// curses sends both colours of a pair at every change of pair, and a full reset (sgr0, op and
// both colours again) on every return to the default pair and at the end of every update. A run
// of SGR and character-set sequences with nothing between becomes at most one SGR naming only
// what differs from what the terminal shows, sent just before the next byte that is not part of
// such a run (so a reset that nothing follows costs nothing until something is drawn). With
// direct set, palette colours 0-15 (30-37, 90-97, 40-47, 100-107, 38;5;n, 48;5;n) become the
// exact VGA values in 24-bit form, for a terminal that has direct colour ($COLORTERM) where
// terminfo does not say so. Sequences may be split across calls. Anything that could change the
// rendition behind the filter's back (cursor restore, screen and mode switches, a reset, an SGR
// it does not understand) passes unchanged and makes it forget what the terminal shows.
struct SgrFilter {
    bool direct = false;
    enum State : uint8_t { Text, Escape, Csi, Designate } state = Text;
    std::string sequence;  // the escape sequence being read, from its ESC
    Rendition shown;       // what the terminal shows
    Rendition wanted;      // what curses has asked for since
    bool held = false;     // wanted may differ from shown
};
void sgrfilter(SgrFilter& filter, const char* bytes, size_t count, std::string& out);
// Sends what curses has asked for and the filter still holds back.
void sgrflush(SgrFilter& filter, std::string& out);
