// The text console: the PC colour text screen and keyboard as the reader uses them.
//
// The memory side (putline, setrowattr, savescreen, restorescreen and the page copy and fill) is
// written once, in text_console.cpp, as writes into the text buffer. The services below it
// (initscreen, hidecursor, getkey, copyimage, the block moves and the buffer itself) come from
// the platform: the BIOS on DOS, a terminal on the host, a scripted double in the tests.
#pragma once

#include <stdint.h>

#include "issue_data.h"
#include "key_table.h"
#include "screen_memory.h"

// A key as the BIOS keyboard read returns it: scan code high, ASCII code low, compared whole.
// Every named key has its constant, from the one table of keys.
using KeyCode = uint16_t;
#define ISSUE_KEY_CONSTANT(name, word, menu, section, label) constexpr KeyCode Key##name = word;
ISSUE_KEYS(ISSUE_KEY_CONSTANT)
#undef ISSUE_KEY_CONSTANT

constexpr int16_t MaxScreenRows = 80;
constexpr uint16_t ScreenBytes = MaxScreenRows * RowBytes;  // 12,800: all the reader ever covers

// Screen state shared by the console and the menu.
extern int16_t screenrows;               // rows the reader uses, set once at start
extern uint8_t savebuffer[ScreenBytes];  // the screen while a section is viewed

// ---- Platform services ----------------------------------------------------------------------

// The text buffer of display page 0: row r starts at byte r * 160.
extern const TextMemory textbuffer;

// Makes sure an 80-column colour text mode is showing, blanks it in light grey on black and
// returns its row count (25 after a mode switch). Run at start and again at exit.
int16_t initscreen();

// Parks the hardware cursor past anything shown. Nothing puts it back but initscreen.
void hidecursor();

// Blocks until a key is pressed and returns its KeyCode.
KeyCode getkey();

// Where the reader is, as it tells the platform each time it is about to wait for a key: the
// first time with the front screen drawn, then after every key it has handled, the screen as that
// key left it. An edition reads its place from here instead of working it out from the keys.
struct ReaderState {
    int16_t viewing;    // 0 on the contents menu, 1 while a section is viewed
    int16_t selection;  // the highlighted menu entry (kept while a section is viewed)
    int16_t toprow;     // the image row on screen row 0 while viewing; -1 on the menu
    int16_t section;    // while viewing, the entry whose section holds toprow (the last entry
                        // with the greatest start row at or above it), -1 above every start;
                        // -1 on the menu
};

// Told the reader's state just before each getkey.
void tellstate(const ReaderState& state);

// Copies bytes bytes of the issue image, from byte offset offset of image, to the text buffer at
// screenoffset. The offset is 32 bits wide: the image is larger than 64 KiB.
void copyimage(ImageRef image, uint32_t offset, uint16_t screenoffset, uint16_t bytes);

// Block moves between ordinary memory and the text buffer at byte at, and a fill of bytes zero
// bytes there: plain copies on the host, the 386's string moves on DOS.
void copytotext(uint16_t at, const uint8_t* from, uint16_t bytes);
void copyfromtext(uint8_t* to, uint16_t at, uint16_t bytes);
void zerotext(uint16_t at, uint16_t bytes);

// ---- Memory operations (core) ---------------------------------------------------------------

void putline(int16_t row, const TextRow& line);   // copy one row to screen row row
void setrowattr(int16_t row, uint8_t attribute);  // rewrite the 80 attributes of a row
void savescreen();                                // first 12,800 bytes -> savebuffer
void restorescreen();                             // and back
void fillblack(int16_t fromrow, int16_t rows);    // zero bytes: black rows with nothing in them
