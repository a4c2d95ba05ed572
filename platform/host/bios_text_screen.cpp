// A text screen that behaves as the BIOS one does for the reader (a 25-row colour text mode,
// cleared to light grey spaces), and no cursor to hide: the host's side of the screen check, and
// the screen the reader's screenshot is taken from.
#include "text_console.h"

int16_t initscreen() {
    for (uint16_t i = 0; i < 25 * RowBytes; i += 2) {
        textbuffer[i] = ' ';
        textbuffer[i + 1] = AttrBody;
    }
    return 25;
}

void hidecursor() {}

void tellstate(const ReaderState&) {}  // nothing here reads it
