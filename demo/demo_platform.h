// What shapeshow needs from its platform besides the frame buffer (frame_buffer.h): the BIOS
// keyboard's two services, the Ctrl-Break handler, the "^C" echo and the program end.
//
// Each platform fills this contract in one file: on DOS interrupts 16h, 1Bh, 10h and 21h; on the
// host the SDL window (platform/host/sdl_window.cpp); in tests and in shaperender a scripted
// keyboard (platform/host/script_keyboard.cpp).
#pragma once

#include <stdint.h>

// A key buffer entry is a word: the scan code in the high byte, the character code in the low
// byte. Extended keys (cursor and function keys) have character code 0; Ctrl-Break leaves 0000h.
bool bioskeywaiting();   // int 16h, 01h: an entry is waiting. Never waits, removes nothing.
uint16_t bioskeyread();  // int 16h, 00h: waits for an entry and removes it.

// The break flag is the driver's; the Ctrl-Break handler is the only other writer, and it only
// ever stores 1. It is one byte so that the store is whole wherever the handler interrupts.
extern volatile uint8_t breakflag;

// From installbreak on, Ctrl-Break sets breakflag to 1 and leaves a 0000h entry in the key buffer,
// as the BIOS keyboard interrupt does. removebreak puts back the Ctrl-Break and Ctrl-C handling
// that installbreak replaced; it is called on every way out and is harmless when nothing is
// installed.
void installbreak();
void removebreak();

void writebreakecho();  // "^C" and a line break at the text cursor
[[noreturn]] void endprogram(uint8_t status);
