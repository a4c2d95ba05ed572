// The key table: where each key sits on the PC keyboard (its scan code) and what it types on a
// US layout, without and with Shift. Keys that type nothing give character code 0, as the BIOS
// gives for cursor and function keys.
#include "sdl_keys.h"

namespace {

struct PcKey {
    SDL_Scancode key;
    uint8_t scan;
    char normal;
    char shifted;
};

// clang-format off
constexpr PcKey pckeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 27, 27},   {SDL_SCANCODE_1, 0x02, '1', '!'},
    {SDL_SCANCODE_2, 0x03, '2', '@'},      {SDL_SCANCODE_3, 0x04, '3', '#'},
    {SDL_SCANCODE_4, 0x05, '4', '$'},      {SDL_SCANCODE_5, 0x06, '5', '%'},
    {SDL_SCANCODE_6, 0x07, '6', '^'},      {SDL_SCANCODE_7, 0x08, '7', '&'},
    {SDL_SCANCODE_8, 0x09, '8', '*'},      {SDL_SCANCODE_9, 0x0A, '9', '('},
    {SDL_SCANCODE_0, 0x0B, '0', ')'},      {SDL_SCANCODE_MINUS, 0x0C, '-', '_'},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+'}, {SDL_SCANCODE_BACKSPACE, 0x0E, 8, 8},
    {SDL_SCANCODE_TAB, 0x0F, 9, 0},        {SDL_SCANCODE_Q, 0x10, 'q', 'Q'},
    {SDL_SCANCODE_W, 0x11, 'w', 'W'},      {SDL_SCANCODE_E, 0x12, 'e', 'E'},
    {SDL_SCANCODE_R, 0x13, 'r', 'R'},      {SDL_SCANCODE_T, 0x14, 't', 'T'},
    {SDL_SCANCODE_Y, 0x15, 'y', 'Y'},      {SDL_SCANCODE_U, 0x16, 'u', 'U'},
    {SDL_SCANCODE_I, 0x17, 'i', 'I'},      {SDL_SCANCODE_O, 0x18, 'o', 'O'},
    {SDL_SCANCODE_P, 0x19, 'p', 'P'},      {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}'}, {SDL_SCANCODE_RETURN, 0x1C, 13, 13},
    {SDL_SCANCODE_A, 0x1E, 'a', 'A'},      {SDL_SCANCODE_S, 0x1F, 's', 'S'},
    {SDL_SCANCODE_D, 0x20, 'd', 'D'},      {SDL_SCANCODE_F, 0x21, 'f', 'F'},
    {SDL_SCANCODE_G, 0x22, 'g', 'G'},      {SDL_SCANCODE_H, 0x23, 'h', 'H'},
    {SDL_SCANCODE_J, 0x24, 'j', 'J'},      {SDL_SCANCODE_K, 0x25, 'k', 'K'},
    {SDL_SCANCODE_L, 0x26, 'l', 'L'},      {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"'}, {SDL_SCANCODE_GRAVE, 0x29, '`', '~'},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|'}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, '\\', '|'},
    {SDL_SCANCODE_Z, 0x2C, 'z', 'Z'},      {SDL_SCANCODE_X, 0x2D, 'x', 'X'},
    {SDL_SCANCODE_C, 0x2E, 'c', 'C'},      {SDL_SCANCODE_V, 0x2F, 'v', 'V'},
    {SDL_SCANCODE_B, 0x30, 'b', 'B'},      {SDL_SCANCODE_N, 0x31, 'n', 'N'},
    {SDL_SCANCODE_M, 0x32, 'm', 'M'},      {SDL_SCANCODE_COMMA, 0x33, ',', '<'},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>'}, {SDL_SCANCODE_SLASH, 0x35, '/', '?'},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' '},
    // The grey keys: character code 0, as int 16h function 00h reports them.
    {SDL_SCANCODE_HOME, 0x47, 0, 0},       {SDL_SCANCODE_UP, 0x48, 0, 0},
    {SDL_SCANCODE_PAGEUP, 0x49, 0, 0},     {SDL_SCANCODE_LEFT, 0x4B, 0, 0},
    {SDL_SCANCODE_RIGHT, 0x4D, 0, 0},      {SDL_SCANCODE_END, 0x4F, 0, 0},
    {SDL_SCANCODE_DOWN, 0x50, 0, 0},       {SDL_SCANCODE_PAGEDOWN, 0x51, 0, 0},
    {SDL_SCANCODE_INSERT, 0x52, 0, 0},     {SDL_SCANCODE_DELETE, 0x53, 0, 0},
    // The keypad, with Num Lock on as the normal case and its cursor keys as the shifted one.
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*'}, {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+'}, {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/'},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 13, 13}, {SDL_SCANCODE_KP_7, 0x47, '7', 0},
    {SDL_SCANCODE_KP_8, 0x48, '8', 0},     {SDL_SCANCODE_KP_9, 0x49, '9', 0},
    {SDL_SCANCODE_KP_4, 0x4B, '4', 0},     {SDL_SCANCODE_KP_5, 0x4C, '5', 0},
    {SDL_SCANCODE_KP_6, 0x4D, '6', 0},     {SDL_SCANCODE_KP_1, 0x4F, '1', 0},
    {SDL_SCANCODE_KP_2, 0x50, '2', 0},     {SDL_SCANCODE_KP_3, 0x51, '3', 0},
    {SDL_SCANCODE_KP_0, 0x52, '0', 0},     {SDL_SCANCODE_KP_PERIOD, 0x53, '.', 0},
};
// clang-format on

// F1-F10 and F11-F12 have separate scan codes with Shift, Ctrl and Alt.
uint32_t functionkey(int n, uint16_t mod) {
    uint8_t scan;
    if (n < 10) {
        uint8_t base = mod & KMOD_ALT     ? 0x68
                       : mod & KMOD_CTRL  ? 0x5E
                       : mod & KMOD_SHIFT ? 0x54
                                          : 0x3B;
        scan = uint8_t(base + n);
    } else {
        uint8_t base = mod & KMOD_ALT     ? 0x8B
                       : mod & KMOD_CTRL  ? 0x89
                       : mod & KMOD_SHIFT ? 0x87
                                          : 0x85;
        scan = uint8_t(base + n - 10);
    }
    return uint32_t(scan) << 8;
}

}  // namespace

uint32_t biosentry(SDL_Scancode key, uint16_t mod) {
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12)
        return functionkey(key - SDL_SCANCODE_F1, mod);
    for (const PcKey& k : pckeys) {
        if (k.key != key) continue;
        uint32_t scan = uint32_t(k.scan) << 8;
        bool letter = k.normal >= 'a' && k.normal <= 'z';
        if (mod & KMOD_ALT) return scan;  // Alt+key: the key's scan code alone
        if (letter && (mod & KMOD_CTRL))
            return scan | uint32_t(k.normal - 'a' + 1);  // Ctrl-A .. Ctrl-Z
        bool keypad = key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD;
        bool shift = (mod & KMOD_SHIFT) != 0;
        if (letter && (mod & KMOD_CAPS)) shift = !shift;
        if (keypad && !(mod & KMOD_NUM)) shift = !shift;
        return scan | uint8_t(shift ? k.shifted : k.normal);
    }
    return NoEntry;
}

bool isctrlbreak(SDL_Scancode key, uint16_t mod) {
    return (mod & KMOD_CTRL) && (key == SDL_SCANCODE_PAUSE || key == SDL_SCANCODE_SCROLLLOCK);
}
