// Code page 437 and Unicode: the one table of the project, shared by the issue compiler (which
// reads the editor's Unicode sources) and the terminal console (which shows the bytes again).
//
// Every byte is a glyph: 0x01-0x1F and 0x7F are the graphic characters of the PC's character
// generator, never control codes. 0x00 is a blank cell and has no source form of its own.
#pragma once

#include <stdint.h>

// The Unicode character of each byte; entry 0x00 is U+0000 (shown as a blank, see cp437glyph).
extern const char32_t Cp437Unicode[256];

// The character a terminal should show for byte: Cp437Unicode, with 0x00 as a space.
char32_t cp437glyph(uint8_t byte);

// The byte whose glyph is codepoint, or -1 when code page 437 has none (U+0000 has none).
int cp437byte(char32_t codepoint);

// A plain-ASCII stand-in for byte, for terminals that cannot show Unicode: box drawing as
// + - |, shades and blocks as #, accented letters as their base letter. Always printable.
char cp437ascii(uint8_t byte);
