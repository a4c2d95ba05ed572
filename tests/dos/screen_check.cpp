// The screen check: the reader's core with a scripted keyboard. Each time the reader waits for a
// key, the rows it uses are written out; the DOS build reads them from the real B800h buffer, the
// host build from its array, and the two dumps must be the same byte for byte. On DOS the CRT
// controller's cursor registers are noted beside each screen (cursor_dos.cpp).
#include "check_output.h"
#include "text_console.h"

namespace {

// Through the menu, into sections, past the end of the issue and back; keys the reader ignores too.
const KeyCode script[] = {
    KeyDown, KeyDown,  KeyUp,   KeyPgDn, KeyEnter, KeyDown, KeyPgDn, KeyUp,   KeyPgUp, KeyPgUp,
    0x4B00,  KeyEsc,   KeyUp,   KeyUp,   KeyEnter, KeyUp,   KeyEsc,  KeyDown, KeyDown, KeyDown,
    KeyDown, KeyDown,  KeyDown, KeyDown, KeyDown,  KeyDown, KeyDown, KeyDown, KeyDown, KeyDown,
    KeyDown, KeyEnter, KeyDown, KeyDown, KeyPgDn,  KeyPgDn, KeyDown, KeyPgUp, KeyEsc,  KeyEsc,
};
constexpr uint16_t ScriptLength = sizeof script / sizeof script[0];
uint16_t played;
uint8_t rows[ScreenBytes];

}  // namespace

KeyCode getkey() {
    if (played == 0) checkopen();
    uint16_t bytes = uint16_t(screenrows * RowBytes);
    for (uint16_t i = 0; i < bytes; ++i) rows[i] = textbuffer[i];
    checkwrite(rows, bytes);
    if (played < ScriptLength) notecursor(played == ScriptLength - 1);
    if (played == ScriptLength - 1) checkclose();
    return played < ScriptLength ? script[played++] : KeyEsc;
}
