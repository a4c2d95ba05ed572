// A text screen that behaves as the BIOS one does for the reader (a 25-row colour text mode,
// cleared to light grey spaces), and no cursor to hide: the host's side of the screen check, and
// the screen the reader's screenshot is taken from.
#include "text_clear.h"
#include "text_console.h"

int16_t initscreen() {
    cleartext(textbuffer, 25 * RowBytes);
    return 25;
}

void hidecursor() {}

void tellstate(const ReaderState&) {}  // nothing here reads it
