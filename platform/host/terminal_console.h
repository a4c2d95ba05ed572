// The terminal text console: the host's stand-in for the PC's colour text screen and keyboard.
//
// initscreen, hidecursor and getkey (text_console.h) are built on these; the benchmarks drive
// them directly on a pseudo-terminal.
#pragma once

#include <stdint.h>

// The rows the program needs (25 unless told): a smaller terminal is asked to grow.
void needrows(int16_t rows);

// Takes over the terminal on infd/outfd: checks that both are terminals that terminfo knows
// (otherwise says what is needed and what was found on standard error, touches nothing and
// returns -1), then switches to the alternate screen. A terminal of fewer than 80 columns or the
// needed rows shows what is needed until it is resized to that (Esc there ends the program with
// status 1). Returns the terminal's row count, at most 80.
int16_t openconsole(int infd, int outfd);

// Shows the text buffer, sending only the cells that changed since the last call.
void presentscreen();

// Thrown out of getkey when a resize has changed the rows the reader can use: the caller runs the
// reader afresh (issueview again), and the console steers the fresh run back to where the last
// one was before anything is shown. Only issueview's main catches it.
struct TerminalRefit {};

// Gives the terminal back as it was: normal mode, primary screen, cursor visible, attributes
// reset. Does nothing when the console is not open.
void closeconsole();
