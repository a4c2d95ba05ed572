// SDL's keys through the PC keyboard's table (platform/pc/scan_codes.h): SDL's scancodes are the
// keys' USB usages, which the table names.
#include "sdl_keys.h"

#include "scan_codes.h"

namespace {

KeyModifier modifierof(uint16_t mod) {
    return mod & KMOD_ALT     ? KeyModifier::Alt
           : mod & KMOD_CTRL  ? KeyModifier::Ctrl
           : mod & KMOD_SHIFT ? KeyModifier::Shift
                              : KeyModifier::None;
}

}  // namespace

uint32_t biosentry(SDL_Scancode key, uint16_t mod) {
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12)
        return uint32_t(functionscan(key - SDL_SCANCODE_F1, modifierof(mod))) << 8;
    const PcKey* k = pckeybyusage(uint16_t(key));
    if (k == nullptr) return NoEntry;
    uint32_t scan = uint32_t(k->scan) << 8;
    bool letter = k->normal >= 'a' && k->normal <= 'z';
    bool grey = k->normal == 0;  // the cursor block: no character, other words with Ctrl and Alt
    if (grey) return uint32_t(greyscan(k->scan, modifierof(mod))) << 8;
    if (mod & KMOD_ALT) return altword(k->scan);
    if (letter && (mod & KMOD_CTRL)) return scan | uint32_t(k->normal - 'a' + 1);  // Ctrl-A .. Ctrl-Z
    bool keypad = key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD;
    bool shift = (mod & KMOD_SHIFT) != 0;
    if (letter && (mod & KMOD_CAPS)) shift = !shift;
    if (keypad && !(mod & KMOD_NUM)) shift = !shift;
    return scan | uint8_t(shift ? k->shifted : k->normal);
}

bool isctrlbreak(SDL_Scancode key, uint16_t mod) {
    return (mod & KMOD_CTRL) && (key == SDL_SCANCODE_PAUSE || key == SDL_SCANCODE_SCROLLLOCK);
}
