#include "terminal_keys.h"

#include <stdio.h>
#include <string.h>

// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on
#undef lines
#undef columns

#include "scan_codes.h"

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t Cr = 0x0D;
constexpr uint8_t Lf = 0x0A;

// A byte typed without Alt: a character with its key's scan code, or a control character as
// Ctrl and a key give it.
KeyCode plainkey(uint8_t byte) {
    switch (byte) {
    case 0x00: return 0x0300;  // Ctrl+2
    case 0x08: return 0x0E08;  // Backspace (Ctrl+H on some terminals)
    case 0x09: return 0x0F09;  // Tab
    case Lf: return 0x1C0A;    // Ctrl+Enter
    case Cr: return KeyEnter;
    case 0x1C: return 0x2B1C;  // Ctrl+Backslash
    case 0x1D: return 0x1B1D;  // Ctrl+]
    case 0x1E: return 0x071E;  // Ctrl+6
    case 0x1F: return 0x0C1F;  // Ctrl+Minus
    case 0x7F: return 0x0E08;  // Backspace
    }
    if (byte < 0x20) return KeyCode(typedscan(uint8_t(byte + 'a' - 1)) << 8 | byte);  // Ctrl+letter
    if (byte < 0x7F) return KeyCode(typedscan(byte) << 8 | byte);
    return 0;  // not ASCII: no key of the US layout types it
}

// Alt and a character key.
KeyCode altkey(uint8_t byte) {
    if (byte == 0x7F) return 0x0E00;  // Alt+Backspace
    return altword(typedscan(byte));
}

using Modifier = KeyModifier;
using enum KeyModifier;

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8). The BIOS knows one
// modifier per key, Alt before Ctrl before Shift.
Modifier modifierof(int parameter) {
    int bits = parameter - 1;
    if (bits <= 0) return None;
    if (bits & 2 || bits & 8) return Alt;
    if (bits & 4) return Ctrl;
    return Shift;
}

KeyCode functionkey(int n, Modifier m) { return KeyCode(functionscan(n, m) << 8); }

KeyCode withmodifier(KeyCode key, Modifier m) {
    return KeyCode(greyscan(uint8_t(key >> 8), m) << 8);
}

void reset(KeyDecoder& d) {
    d.state = KeyDecoder::Ground;
    d.length = 0;
    d.overflow = false;
    d.rawlength = 0;
}

// The sequence's parameters as numbers: "" is none, "1;5" is two. False for anything else.
bool numbers(const KeyDecoder& d, int (&value)[2], int& count) {
    count = 0;
    value[0] = value[1] = 0;
    if (d.overflow) return false;
    if (d.length == 0) return true;
    count = 1;
    for (uint8_t i = 0; i < d.length; ++i) {
        uint8_t c = d.params[i];
        if (c == ';' && count == 1) {
            count = 2;
        } else if (c >= '0' && c <= '9' && value[count - 1] < 1000) {
            value[count - 1] = value[count - 1] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

// The key of CSI n ~ (VT220 and xterm numbering).
KeyCode tildekey(int n) {
    switch (n) {
    case 1:
    case 7: return KeyHome;
    case 2: return KeyIns;
    case 3: return KeyDel;
    case 4:
    case 8: return KeyEnd;
    case 5: return KeyPgUp;
    case 6: return KeyPgDn;
    }
    if (n >= 11 && n <= 15) return functionkey(n - 11, None);
    if (n >= 17 && n <= 21) return functionkey(n - 12, None);
    if (n == 23 || n == 24) return functionkey(n - 13, None);
    return 0;
}

KeyCode modified(KeyCode key, Modifier m) {
    if (key >= KeyF1 && key <= KeyF10) return functionkey((key - KeyF1) >> 8, m);
    if (key == KeyF11 || key == KeyF12) return functionkey(10 + ((key - KeyF11) >> 8), m);
    return withmodifier(key, m);
}

// A finished CSI or SS3 sequence.
KeyCode finish(const KeyDecoder& d, uint8_t final) {
    bool csi = d.state == KeyDecoder::Csi;
    if (csi && d.length == 1 && d.params[0] == '[') {  // the Linux console's F1-F5
        return final >= 'A' && final <= 'E' ? functionkey(final - 'A', None) : 0;
    }
    int value[2], count;
    if (!numbers(d, value, count)) return 0;
    if (final == '~') return count >= 1 ? modified(tildekey(value[0]), modifierof(value[1])) : 0;
    if (csi && count == 1) {  // rxvt's modified forms of the CSI n ~ keys
        if (final == '$') return modified(tildekey(value[0]), Shift);
        if (final == '^' || final == '@') return modified(tildekey(value[0]), Ctrl);
    }
    // The cursor and F1-F4 keys: no parameter, 1, or 1 and a modifier; SS3 m from some terminals.
    Modifier m = None;
    if (count == 2 && value[0] == 1) {
        m = modifierof(value[1]);
    } else if (count == 1 && (value[0] == 1 || !csi)) {
        m = modifierof(value[0]);
    } else if (count != 0) {
        return 0;
    }
    switch (final) {
    case 'A': return modified(KeyUp, m);
    case 'B': return modified(KeyDown, m);
    case 'C': return modified(KeyRight, m);
    case 'D': return modified(KeyLeft, m);
    case 'H': return modified(KeyHome, m);
    case 'F': return modified(KeyEnd, m);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return functionkey(final - 'P', m);
    }
    if (count != 0) return 0;
    if (csi) {
        switch (final) {
        case 'Z': return 0x0F00;  // Shift+Tab
        case 'a': return KeyUp;   // rxvt's Shift+arrows: the arrows' own words
        case 'b': return KeyDown;
        case 'c': return KeyRight;
        case 'd': return KeyLeft;
        }
        return 0;
    }
    // rxvt's Ctrl+arrows, and the keypad in application mode.
    switch (final) {
    case 'a': return modified(KeyUp, Ctrl);
    case 'b': return modified(KeyDown, Ctrl);
    case 'c': return modified(KeyRight, Ctrl);
    case 'd': return modified(KeyLeft, Ctrl);
    case 'M': return KeyEnter;
    case 'j': return 0x372A;  // keypad *
    case 'k': return 0x4E2B;  // keypad +
    case 'm': return 0x4A2D;  // keypad -
    case 'n': return 0x532E;  // keypad .
    case 'o': return 0x352F;  // keypad /
    }
    static constexpr uint8_t keypad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                         0x4C, 0x4D, 0x47, 0x48, 0x49};
    if (final >= 'p' && final <= 'y') return KeyCode(keypad[final - 'p'] << 8 | (final - 0x40));
    return 0;
}

// The key whose terminfo string is these bytes, if any.
KeyCode terminfomatch(const KeyDecoder& d, const uint8_t* bytes, size_t length) {
    if (!d.terminfo) return 0;
    for (int i = 0; i < d.terminfo->count; ++i) {
        const TerminfoKeys::Entry& e = d.terminfo->entry[i];
        if (e.length == length && memcmp(e.bytes, bytes, length) == 0) return e.key;
    }
    return 0;
}

KeyCode grammar(KeyDecoder& d, uint8_t byte);

}  // namespace

void loadkeystrings(TerminfoKeys& keys) {
    struct Cap {
        const char* name;
        KeyCode key;
    };
    static const Cap caps[] = {
        {"kcuu1", KeyUp},  {"kcud1", KeyDown}, {"kcub1", KeyLeft}, {"kcuf1", KeyRight},
        {"kpp", KeyPgUp},  {"knp", KeyPgDn},   {"khome", KeyHome}, {"kend", KeyEnd},
        {"kich1", KeyIns}, {"kdch1", KeyDel},  {"kent", KeyEnter}, {"kcbt", 0x0F00},
        {"kbs", 0x0E08},
    };
    keys.count = 0;
    auto add = [&](const char* name, KeyCode key) {
        const char* s = tigetstr(name);
        if (!s || s == reinterpret_cast<const char*>(-1)) return;
        size_t length = strlen(s);
        // Sequences, and the one-byte Backspace and Delete (^H and ^? are either, by terminal).
        bool single = length == 1 && (s[0] == 0x08 || s[0] == 0x7F);
        if (!single && (s[0] != Esc || length < 2)) return;
        if (length >= sizeof keys.entry[0].bytes || keys.count == TerminfoKeys::Size) return;
        TerminfoKeys::Entry& e = keys.entry[keys.count++];
        memcpy(e.bytes, s, length + 1);
        e.length = uint8_t(length);
        e.key = key;
    };
    for (const Cap& c : caps) add(c.name, c.key);
    char name[8];
    for (int n = 0; n < 24; ++n) {  // kf1-kf12, and kf13-kf24 as Shift+F1-F12
        snprintf(name, sizeof name, "kf%d", n + 1);
        add(name, functionkey(n % 12, n < 12 ? None : Shift));
    }
}

KeyCode keyfeed(KeyDecoder& d, uint8_t byte) {
    // The terminal's own strings first, then the forms terminals commonly send.
    if (d.state == KeyDecoder::Ground && (byte == 0x08 || byte == 0x7F)) {
        if (KeyCode key = terminfomatch(d, &byte, 1)) {
            d.aftercr = false;
            return key;
        }
    } else if (d.state != KeyDecoder::Ground && byte != Esc) {
        if (d.rawlength < sizeof d.raw) d.raw[d.rawlength++] = byte;
        if (KeyCode key = terminfomatch(d, d.raw, d.rawlength)) {
            reset(d);
            return key;
        }
    }
    return grammar(d, byte);
}

namespace {

KeyCode grammar(KeyDecoder& d, uint8_t byte) {
    bool aftercr = d.aftercr;
    d.aftercr = false;
    switch (d.state) {
    case KeyDecoder::Ground:
        if (byte == Esc) {
            d.state = KeyDecoder::Escape;
            d.raw[0] = Esc;
            d.rawlength = 1;
            return 0;
        }
        if (byte == Lf && aftercr) return 0;  // the LF of a CR LF pair
        d.aftercr = byte == Cr;
        return plainkey(byte);
    case KeyDecoder::Escape:
        if (byte == '[') {
            d.state = KeyDecoder::Csi;
        } else if (byte == 'O') {
            d.state = KeyDecoder::Ss3;
        } else if (byte == Esc) {
            d.raw[0] = Esc;
            d.rawlength = 1;
            return KeyEsc;  // Esc, Esc: the first stands alone, the second may start a sequence
        } else if (byte < 0x20) {
            // No sequence goes on with a control character: the Esc is a key of its own, and
            // the byte is read afresh.
            reset(d);
            d.queued = grammar(d, byte);
            return KeyEsc;
        } else {
            reset(d);
            return byte < 0x80 ? altkey(byte) : 0;  // Alt+key; Alt with a non-ASCII character
        }
        return 0;
    case KeyDecoder::Csi:
    case KeyDecoder::Ss3:
        if (d.state == KeyDecoder::Csi && byte == '[' && d.length == 0) {  // Linux console
            d.params[d.length++] = byte;
            return 0;
        }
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
        return grammar(d, byte);
    }
    return 0;
}

}  // namespace

KeyCode keyqueued(KeyDecoder& d) {
    KeyCode key = d.queued;
    d.queued = 0;
    return key;
}

bool keywaiting(const KeyDecoder& d) { return d.state != KeyDecoder::Ground; }

KeyCode keysilence(KeyDecoder& d) {
    bool lone = d.state == KeyDecoder::Escape;
    reset(d);
    return lone ? KeyEsc : 0;
}
