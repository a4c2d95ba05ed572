// A scripted stand-in for shapeshow's keyboard, Ctrl-Break handler, echo and program end
// (demo_platform.h), for tests and for shaperender. Host only.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "key_ring.h"

// endprogram throws this, so that a test or a tool gets control back with the status.
struct DemoEnd {
    uint8_t status;
};

void resetkeyboard();  // empty buffer, no script, nothing installed, no echo

bool pushkey(uint8_t charcode, uint8_t scancode);  // false when the buffer is full
void pressbreak();  // Ctrl-Break as the BIOS keyboard interrupt handles it

// Plays a whole run: stage i (from 0) finds no key at its first batches[i] key tests and a space
// at the next, so it draws exactly batches[i] batches; stages past count draw none. When stage
// snapstage (from 1; 0 for none) ends, the window is copied to snapshot (65,536 bytes) before
// the screen is cleared.
void schedulestages(const uint16_t* batches, int count, int snapstage = 0,
                    uint8_t* snapshot = nullptr);

// Batch counts for `stages` stages: the pattern repeated as far as they go.
inline std::vector<uint16_t> batchcounts(int stages, std::initializer_list<uint16_t> pattern) {
    std::vector<uint16_t> counts;
    while (int(counts.size()) < stages) counts.insert(counts.end(), pattern);
    counts.resize(size_t(stages));
    return counts;
}

// What the driver did with the platform.
struct KeyboardLog {
    int installs = 0;        // installbreak calls
    int removals = 0;        // removebreak calls
    bool installed = false;  // a handler is in place now
    int keytests = 0;        // bioskeywaiting calls
    int keyreads = 0;        // bioskeyread calls
    std::string echo;        // text written by writebreakecho
};
const KeyboardLog& keyboardlog();
int keyswaiting();
