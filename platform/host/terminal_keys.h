// Terminal key bytes -> the BIOS words the PC keyboard read returns for the same keys.
//
// Every key a terminal can send is decoded to the word the PC would give for it (scan code high,
// character code low; the US layout; the cursor, page and function keys with Shift, Ctrl and Alt
// as the BIOS gives them), and the reader ignores the keys it has no use for, as it does on DOS.
// Sequences come in more than one form (normal and application cursor mode, xterm's modifier
// parameters, rxvt, tmux, screen, the Linux console) and as the terminal's terminfo entry has them
// (kcuu1, khome, kf1...); a sequence may arrive split over several reads. The decoder keeps the
// bytes of an unfinished sequence between reads; a lone Esc is told from the start of a sequence
// only by the silence after it (KeyEscWaitMs), or by a byte that no sequence has after Esc.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "text_console.h"

constexpr int KeyEscWaitMs = 50;

// The key strings of a terminfo entry, each with its BIOS word.
struct TerminfoKeys {
    static constexpr int Size = 48;
    struct Entry {
        char bytes[16];  // a sequence from Esc, or the one byte of Backspace or Delete
        uint8_t length;  // kept, so that matching each byte of a key compares lengths first
        KeyCode key;
    } entry[Size];
    int count = 0;
};

struct KeyDecoder {
    enum State : uint8_t { Ground, Escape, Csi, Ss3 } state = Ground;
    uint8_t params[16] = {};  // parameter bytes of the sequence so far
    uint8_t length = 0;
    bool overflow = false;  // too long to be a key we know: ignored when it ends
    bool aftercr = false;   // the last byte was a CR (a CR LF pair is one Enter)
    KeyCode queued = 0;     // a second key the last byte completed
    uint8_t raw[20] = {};   // the sequence's bytes from its Esc, for the terminfo strings
    uint8_t rawlength = 0;
    const TerminfoKeys* terminfo = nullptr;
};

// Reads the key strings of the entry that setupterm (or loadterminfo) made current.
void loadkeystrings(TerminfoKeys& keys);

// Feeds one byte. Returns the KeyCode it completes, or 0 when it completes nothing (the byte
// starts or continues a sequence, or the PC has no word for it). A byte may complete two keys
// (Esc, then a byte that cannot follow Esc in a sequence): the second waits in keyqueued.
KeyCode keyfeed(KeyDecoder& decoder, uint8_t byte);

// The second key of the last keyfeed, taken once; 0 when there is none.
KeyCode keyqueued(KeyDecoder& decoder);

// True while the decoder holds the start of a sequence and waits for more bytes.
bool keywaiting(const KeyDecoder& decoder);

// No byte came within KeyEscWaitMs: a lone Esc is the Esc key; a cut-off sequence is dropped.
KeyCode keysilence(KeyDecoder& decoder);
