// How a cell of the text buffer looks in a terminal: which glyph, which colours.
//
// Kept apart from the terminal itself so that the mapping can be checked byte by byte.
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

// colours: terminfo's count; rgb: terminfo's RGB flag; colorterm: $COLORTERM.
ColourDepth colourdepth(int colours, bool rgb, const char* colorterm);

// The terminal's palette number of VGA text colour 0-15 (VGA counts blue first, ANSI red first).
int ansicolour(uint8_t vgacolour);

// VGA text colour 0-15 as 8-bit red, green and blue: the default palette's first sixteen entries
// (platform/pc/palette.h).
struct Rgb {
    uint8_t r, g, b;
};
Rgb vgargb(uint8_t vgacolour);

// The character shown for byte: its code page 437 glyph, or a plain-ASCII stand-in when the
// terminal cannot show Unicode. Never a control character.
char32_t cellglyph(uint8_t byte, bool unicode);

// ---- Looks ----------------------------------------------------------------------------------
//
// Two cells that look the same on a terminal of a given depth have the same look: a 16-bit value,
// glyph byte high, style low. The style is an attribute byte with what the depth cannot show
// taken out: a blank (space, NUL, or a glyph in its own background colour) keeps only its
// background, and without colour only brightness, reverse video and blink remain (as 0x0F or 0x07,
// 0x70 or 0x00, 0x80). So a renderer may leave a cell alone, or erase it, whenever the look is
// right, whatever attribute byte produced it.
using Look = uint16_t;
constexpr uint8_t BlankGlyph = ' ';

uint8_t cellstyle(uint8_t attribute, ColourDepth depth);
Look celllook(uint8_t byte, uint8_t attribute, ColourDepth depth);
constexpr uint8_t lookglyph(Look look) { return uint8_t(look >> 8); }
constexpr uint8_t lookstyle(Look look) { return uint8_t(look); }
constexpr bool lookblank(Look look) { return lookglyph(look) == BlankGlyph; }
// The background part of a style: all that a blank shows.
constexpr uint8_t stylebackground(uint8_t style) { return style & 0x70; }

// A style as the parts of an SGR sequence (ECMA-48 numbers, without separators).
struct SgrParts {
    std::string fg, bg;  // empty without colour
    bool bold = false, blink = false, reverse = false;
};
SgrParts sgrparts(uint8_t style, ColourDepth depth);

// The parameters that take the terminal from style `from` to style `to` (both in depth), the
// shorter of the change alone and a reset followed by all of `to`; from < 0: not known, so a
// reset. offcodes: the terminal knows 22, 25 and 27 (bold, blink and reverse off); without them
// anything turned off takes a reset. Empty when nothing changes.
std::string sgrchange(int from, uint8_t to, ColourDepth depth, bool offcodes);
