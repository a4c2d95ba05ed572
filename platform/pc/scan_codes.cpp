// The keys by rows of the keyboard: the main block first, so that typedscan finds a character
// there before the keypad, then the grey keys, the function keys and the keypad.
#include "scan_codes.h"

// clang-format off
const PcKey pckeys[] = {
    {"Escape", 0x29, 0x01, 27, 27},
    {"Digit1", 0x1E, 0x02, '1', '!'},
    {"Digit2", 0x1F, 0x03, '2', '@'},
    {"Digit3", 0x20, 0x04, '3', '#'},
    {"Digit4", 0x21, 0x05, '4', '$'},
    {"Digit5", 0x22, 0x06, '5', '%'},
    {"Digit6", 0x23, 0x07, '6', '^'},
    {"Digit7", 0x24, 0x08, '7', '&'},
    {"Digit8", 0x25, 0x09, '8', '*'},
    {"Digit9", 0x26, 0x0A, '9', '('},
    {"Digit0", 0x27, 0x0B, '0', ')'},
    {"Minus", 0x2D, 0x0C, '-', '_'},
    {"Equal", 0x2E, 0x0D, '=', '+'},
    {"Backspace", 0x2A, 0x0E, 8, 8},
    {"Tab", 0x2B, 0x0F, 9, 0},
    {"KeyQ", 0x14, 0x10, 'q', 'Q'},
    {"KeyW", 0x1A, 0x11, 'w', 'W'},
    {"KeyE", 0x08, 0x12, 'e', 'E'},
    {"KeyR", 0x15, 0x13, 'r', 'R'},
    {"KeyT", 0x17, 0x14, 't', 'T'},
    {"KeyY", 0x1C, 0x15, 'y', 'Y'},
    {"KeyU", 0x18, 0x16, 'u', 'U'},
    {"KeyI", 0x0C, 0x17, 'i', 'I'},
    {"KeyO", 0x12, 0x18, 'o', 'O'},
    {"KeyP", 0x13, 0x19, 'p', 'P'},
    {"BracketLeft", 0x2F, 0x1A, '[', '{'},
    {"BracketRight", 0x30, 0x1B, ']', '}'},
    {"Enter", 0x28, 0x1C, 13, 13},
    {"KeyA", 0x04, 0x1E, 'a', 'A'},
    {"KeyS", 0x16, 0x1F, 's', 'S'},
    {"KeyD", 0x07, 0x20, 'd', 'D'},
    {"KeyF", 0x09, 0x21, 'f', 'F'},
    {"KeyG", 0x0A, 0x22, 'g', 'G'},
    {"KeyH", 0x0B, 0x23, 'h', 'H'},
    {"KeyJ", 0x0D, 0x24, 'j', 'J'},
    {"KeyK", 0x0E, 0x25, 'k', 'K'},
    {"KeyL", 0x0F, 0x26, 'l', 'L'},
    {"Semicolon", 0x33, 0x27, ';', ':'},
    {"Quote", 0x34, 0x28, '\'', '"'},
    {"Backquote", 0x35, 0x29, '`', '~'},
    {"Backslash", 0x31, 0x2B, '\\', '|'},
    {"KeyZ", 0x1D, 0x2C, 'z', 'Z'},
    {"KeyX", 0x1B, 0x2D, 'x', 'X'},
    {"KeyC", 0x06, 0x2E, 'c', 'C'},
    {"KeyV", 0x19, 0x2F, 'v', 'V'},
    {"KeyB", 0x05, 0x30, 'b', 'B'},
    {"KeyN", 0x11, 0x31, 'n', 'N'},
    {"KeyM", 0x10, 0x32, 'm', 'M'},
    {"Comma", 0x36, 0x33, ',', '<'},
    {"Period", 0x37, 0x34, '.', '>'},
    {"Slash", 0x38, 0x35, '/', '?'},
    {"Space", 0x2C, 0x39, ' ', ' '},
    {"IntlBackslash", 0x64, 0x56, '\\', '|'},
    {"Home", 0x4A, 0x47, 0, 0},
    {"ArrowUp", 0x52, 0x48, 0, 0},
    {"PageUp", 0x4B, 0x49, 0, 0},
    {"ArrowLeft", 0x50, 0x4B, 0, 0},
    {"ArrowRight", 0x4F, 0x4D, 0, 0},
    {"End", 0x4D, 0x4F, 0, 0},
    {"ArrowDown", 0x51, 0x50, 0, 0},
    {"PageDown", 0x4E, 0x51, 0, 0},
    {"Insert", 0x49, 0x52, 0, 0},
    {"Delete", 0x4C, 0x53, 0, 0},
    {"F1", 0x3A, 0x3B, 0, 0},
    {"F2", 0x3B, 0x3C, 0, 0},
    {"F3", 0x3C, 0x3D, 0, 0},
    {"F4", 0x3D, 0x3E, 0, 0},
    {"F5", 0x3E, 0x3F, 0, 0},
    {"F6", 0x3F, 0x40, 0, 0},
    {"F7", 0x40, 0x41, 0, 0},
    {"F8", 0x41, 0x42, 0, 0},
    {"F9", 0x42, 0x43, 0, 0},
    {"F10", 0x43, 0x44, 0, 0},
    {"F11", 0x44, 0x85, 0, 0},
    {"F12", 0x45, 0x86, 0, 0},
    {"NumpadMultiply", 0x55, 0x37, '*', '*'},
    {"NumpadSubtract", 0x56, 0x4A, '-', '-'},
    {"NumpadAdd", 0x57, 0x4E, '+', '+'},
    {"NumpadDivide", 0x54, 0x35, '/', '/'},
    {"NumpadEnter", 0x58, 0x1C, 13, 13},
    {"Numpad7", 0x5F, 0x47, '7', 0},
    {"Numpad8", 0x60, 0x48, '8', 0},
    {"Numpad9", 0x61, 0x49, '9', 0},
    {"Numpad4", 0x5C, 0x4B, '4', 0},
    {"Numpad5", 0x5D, 0x4C, '5', 0},
    {"Numpad6", 0x5E, 0x4D, '6', 0},
    {"Numpad1", 0x59, 0x4F, '1', 0},
    {"Numpad2", 0x5A, 0x50, '2', 0},
    {"Numpad3", 0x5B, 0x51, '3', 0},
    {"Numpad0", 0x62, 0x52, '0', 0},
    {"NumpadDecimal", 0x63, 0x53, '.', 0},
};
// clang-format on
const size_t PcKeyCount = sizeof pckeys / sizeof pckeys[0];

// The table is searched in order and its usages are all different, so at most one entry fits. The
// table's usages are 8 bits wide but the argument is 16, so a value above 0xFF matches nothing and
// gives null rather than wrapping round to some key. The result points into the constant table and
// must not be freed.
const PcKey* pckeybyusage(uint16_t usage) {
    for (const PcKey& k : pckeys)
        if (k.usage == usage) return &k;
    return nullptr;
}

// The first entry with c as either of its characters wins, so table order decides: '7' gives 0x08
// from Digit7, not the keypad's 0x47, and '*' gives 0x09 as the shifted Digit8, not 0x37.
uint8_t typedscan(uint8_t c) {
    // Without this test c = 0 would match the empty shifted slot of Tab and return 0x0F, and 13
    // would return Enter's 0x1C.
    if (c < 0x20 || c > 0x7E) return 0;
    for (const PcKey& k : pckeys)
        if (uint8_t(k.normal) == c || uint8_t(k.shifted) == c) return k.scan;
    // The table as it stands has a key for each character from 0x20 to 0x7E, so this is reached
    // only if entries are taken out.
    return 0;
}

// Scan codes run on from F1 to F10 under each modifier, with F11 and F12 as a separate pair. n
// must be 0 to 11, as nothing here checks it.
uint8_t functionscan(int n, KeyModifier m) {
    // Both arrays are indexed by the value of KeyModifier, so their order must stay that of the
    // enum.
    static constexpr uint8_t low[] = {0x3B, 0x54, 0x5E, 0x68};   // F1: none, Shift, Ctrl, Alt
    static constexpr uint8_t high[] = {0x85, 0x87, 0x89, 0x8B};  // F11
    int i = int(m);
    // Ctrl+F5 is n = 4: 0x5E + 4 = 0x62. Alt+F12 is n = 11: 0x8B + 11 - 10 = 0x8C.
    return uint8_t(n < 10 ? low[i] + n : high[i] + n - 10);
}

// Home and Numpad7 share scan code 0x47, so the caller must already know that the key is a grey
// one.
uint8_t greyscan(uint8_t scan, KeyModifier m) {
    struct Forms {
        uint8_t scan, ctrl, alt;
    };
    // The Alt codes are the plain ones plus 0x50, but the Ctrl codes follow no such step and have
    // to be listed.
    static constexpr Forms grey[] = {
        {0x47, 0x77, 0x97}, {0x48, 0x8D, 0x98}, {0x49, 0x84, 0x99}, {0x4B, 0x73, 0x9B},
        {0x4D, 0x74, 0x9D}, {0x4F, 0x75, 0x9F}, {0x50, 0x91, 0xA0}, {0x51, 0x76, 0xA1},
        {0x52, 0x92, 0xA2}, {0x53, 0x93, 0xA3},
    };
    for (const Forms& g : grey) {
        if (g.scan != scan) continue;
        return m == KeyModifier::Ctrl ? g.ctrl : m == KeyModifier::Alt ? g.alt : scan;
    }
    return scan;
}

// Unlike functionscan and greyscan, this returns the whole key word: scan code in the high byte,
// character in the low.
uint16_t altword(uint8_t scan) {
    // Alt+1 is 0x02 + 0x76 = 0x78, giving 0x7800; Alt+= is 0x0D + 0x76 = 0x83, giving 0x8300.
    if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan + 0x76) << 8);  // Alt+1 ... Alt+=
    if (scan == 0x39) return 0x3920;
    return uint16_t(scan << 8);
}
