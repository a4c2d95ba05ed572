// The reader's console in an SDL2 window (window_console.cpp): initscreen, hidecursor and getkey
// of text_console.h, and what the program around the reader does with the window.
#pragma once

// Called from getkey when a resize has changed the rows: starts the reader afresh, never
// returning (window_main.cpp). The fresh reader's first keys bring it back to the same place.
[[noreturn]] void restartreader();

// Closes the window and SDL; nothing when none is open.
void closewindow();
