#include "terminal_keys.h"

#include <string.h>

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t Cr = 0x0D;

void reset(KeyDecoder& d) {
    d.state = KeyDecoder::Ground;
    d.length = 0;
    d.overflow = false;
}

bool paramsare(const KeyDecoder& d, const char* text) {
    size_t n = strlen(text);
    return !d.overflow && d.length == n && memcmp(d.params, text, n) == 0;
}

// A finished CSI or SS3 sequence. Only the unmodified forms count: Ctrl+Up and keypad digits
// with Num Lock on are other keys on the PC, and other keys are ignored.
KeyCode finish(const KeyDecoder& d, uint8_t final) {
    bool plain = paramsare(d, "") || paramsare(d, "1");
    if (final == 'A' && plain) return KeyUp;
    if (final == 'B' && plain) return KeyDown;
    if (d.state == KeyDecoder::Csi && final == '~') {
        if (paramsare(d, "5")) return KeyPgUp;
        if (paramsare(d, "6")) return KeyPgDn;
    }
    if (d.state == KeyDecoder::Ss3 && final == 'M' && plain) return KeyEnter;  // keypad Enter
    return 0;
}

}  // namespace

KeyCode keyfeed(KeyDecoder& d, uint8_t byte) {
    switch (d.state) {
    case KeyDecoder::Ground:
        if (byte == Esc) d.state = KeyDecoder::Escape;
        return byte == Cr ? KeyEnter : 0;
    case KeyDecoder::Escape:
        if (byte == '[') {
            d.state = KeyDecoder::Csi;
        } else if (byte == 'O') {
            d.state = KeyDecoder::Ss3;
        } else if (byte == Esc) {
            return KeyEsc;  // Esc, Esc: the first stands alone, the second may start a sequence
        } else {
            reset(d);  // Alt+key: a key of its own on the PC, ignored
        }
        return 0;
    case KeyDecoder::Csi:
    case KeyDecoder::Ss3:
        if (byte >= 0x20 && byte <= 0x3F) {  // parameter and intermediate bytes
            if (d.length < sizeof d.params) {
                d.params[d.length++] = byte;
            } else {
                d.overflow = true;
            }
            return 0;
        }
        if (byte >= 0x40 && byte <= 0x7E) {
            KeyCode key = finish(d, byte);
            reset(d);
            return key;
        }
        // Not part of any sequence: the cut-off sequence is dropped and the byte read afresh.
        reset(d);
        return keyfeed(d, byte);
    }
    return 0;
}

bool keywaiting(const KeyDecoder& d) { return d.state != KeyDecoder::Ground; }

KeyCode keysilence(KeyDecoder& d) {
    bool lone = d.state == KeyDecoder::Escape;
    reset(d);
    return lone ? KeyEsc : 0;
}
