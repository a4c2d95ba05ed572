// A text console for tests: the real text buffer in memory, a scripted keyboard, and a snapshot
// of the whole buffer each time the reader waits for a key.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text_console.h"

using Screen = std::array<uint8_t, ScreenBytes>;

struct ConsoleDouble {
    int16_t rows = 25;               // what initscreen reports
    int16_t realrows = 25;           // rows the pretend display has; rows past it keep a marker
    std::vector<KeyCode> keys;       // played in order, then Esc for ever
    KeyCode (*chooser)() = nullptr;  // when set, asked first each time: its key unless 0
    size_t next = 0;
    std::vector<Screen> shown;      // the buffer at every getkey, in order
    std::vector<ReaderState> told;  // the state told before each getkey, in order
    int initcalls = 0;
    int hidecalls = 0;
};

extern ConsoleDouble console;

Screen currentscreen();
void resetconsole(int16_t rows, std::vector<KeyCode> keys);

// The keys of a screen check's KEYS argument, one letter a key: u Up, d Down, U PgUp, D PgDn,
// e Enter, x Esc, "-" none. False at any other letter, which bad names.
bool keysfromletters(const char* letters, std::vector<KeyCode>& keys, char& bad);
