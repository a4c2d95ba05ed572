// The reader's console in an SDL2 window (window_console.cpp): initscreen, hidecursor and getkey
// of text_console.h, and what the program around the reader does with the window.
#pragma once

// Thrown out of getkey when a resize has changed the rows: the program starts a fresh reader,
// whose first keys (from getkey) bring it back to the same place.
struct WindowRefit {};

// Closes the window and SDL; nothing when none is open.
void closewindow();
