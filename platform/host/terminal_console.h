// The terminal text console: the host's stand-in for the PC's colour text screen and keyboard.
//
// initscreen, hidecursor and getkey (text_console.h) are built on these; the benchmarks drive
// them directly on a pseudo-terminal.
#pragma once

#include <stdint.h>

// Takes over the terminal on infd/outfd: checks that both are terminals of at least 80 x 25
// (otherwise says what is needed and what was found on standard error, touches nothing and
// returns -1), then switches to the alternate screen and returns the row count, at most 80.
int16_t openconsole(int infd, int outfd);

// Shows the text buffer, sending only the cells that changed since the last call.
void presentscreen();

// Gives the terminal back as it was: normal mode, primary screen, cursor visible, attributes
// reset. Does nothing when the console is not open.
void closeconsole();
