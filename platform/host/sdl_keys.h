// SDL's keys as the PC BIOS would have put them into its key buffer: the PC scan code in the high
// byte and the character code of a US keyboard in the low byte.
#pragma once

#include <SDL.h>
#include <stdint.h>

constexpr uint32_t NoEntry = 0x10000;  // the BIOS stores nothing for this key (Shift, Caps Lock...)

uint32_t biosentry(SDL_Scancode key, uint16_t mod);

// Ctrl+Break: Ctrl+Pause, or Ctrl+Scroll Lock where a keyboard reports Break that way.
bool isctrlbreak(SDL_Scancode key, uint16_t mod);
