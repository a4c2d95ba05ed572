#include "console_double.h"

#include <cstring>

#include "text_clear.h"

ConsoleDouble console;

Screen currentscreen() {
    Screen s;
    std::memcpy(s.data(), textbuffer, s.size());
    return s;
}

void resetconsole(int16_t rows, std::vector<KeyCode> keys) {
    console = ConsoleDouble{};
    console.rows = rows;
    console.realrows = rows;
    console.keys = std::move(keys);
    std::memset(textbuffer, 0xEE, ScreenBytes);  // whatever was there before the program
}

int16_t initscreen() {
    ++console.initcalls;
    cleartext(textbuffer, ScreenBytes);  // the BIOS clear covers all 80 rows
    return console.rows;
}

void hidecursor() { ++console.hidecalls; }

void tellstate(const ReaderState& state) { console.told.push_back(state); }

KeyCode getkey() {
    console.shown.push_back(currentscreen());
    if (console.chooser)
        if (KeyCode key = console.chooser()) return key;
    if (console.next < console.keys.size()) return console.keys[console.next++];
    return KeyEsc;
}

bool keysfromletters(const char* letters, std::vector<KeyCode>& keys, char& bad) {
    for (const char* k = letters; *k; ++k) {
        switch (*k) {
        case 'u': keys.push_back(KeyUp); break;
        case 'd': keys.push_back(KeyDown); break;
        case 'U': keys.push_back(KeyPgUp); break;
        case 'D': keys.push_back(KeyPgDn); break;
        case 'e': keys.push_back(KeyEnter); break;
        case 'x': keys.push_back(KeyEsc); break;
        case '-': break;
        default: bad = *k; return false;
        }
    }
    return true;
}
