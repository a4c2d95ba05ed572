// Terminal key bytes -> the reader's KeyCodes.
//
// Terminals send the cursor and page keys as escape sequences, in more than one form (normal and
// application cursor mode, tmux, screen, the Linux console), and a sequence may arrive split over
// several reads. The decoder keeps the bytes of an unfinished sequence between reads; a lone Esc
// is told from the start of a sequence only by the silence after it (KeyEscWaitMs).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "text_console.h"

constexpr int KeyEscWaitMs = 50;

struct KeyDecoder {
    enum State : uint8_t { Ground, Escape, Csi, Ss3 } state = Ground;
    uint8_t params[16] = {};  // parameter bytes of the sequence so far
    uint8_t length = 0;
    bool overflow = false;  // too long to be a key we know: ignored when it ends
};

// Feeds one byte. Returns the KeyCode it completes, or 0 when it completes nothing (the byte
// starts or continues a sequence, or belongs to a key the reader ignores).
KeyCode keyfeed(KeyDecoder& decoder, uint8_t byte);

// True while the decoder holds the start of a sequence and waits for more bytes.
bool keywaiting(const KeyDecoder& decoder);

// No byte came within KeyEscWaitMs: a lone Esc is the Esc key; a cut-off sequence is dropped.
KeyCode keysilence(KeyDecoder& decoder);
