#include "sdl_identity.h"

#include <vector>

void nameapplication(const char* id) {
    // Without these SDL names the X11 class and the Wayland app id after the executable's file
    // name, which no desktop entry's id is. SDL 2.26 reads them from the environment (later
    // releases take the application name hint too); nothing this program starts inherits them.
    SDL_SetHint(SDL_HINT_APP_NAME, id);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", id, 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 1);
}

void seticon(SDL_Window* window, const uint8_t* indices, int size, const Palette& palette) {
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const PaletteColor& c = palette.color[indices[i]];
        pixels[i] = indices[i] == 0 ? 0 : 0xFF000000u | uint32_t(c.red) << 16 | c.green << 8 | c.blue;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;  // a window without its own icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The program's icon source is linked in or not: a weak reference is null where it is not.
extern const int windowiconsize __attribute__((weak));
extern const uint8_t windowicon[] __attribute__((weak));

void setwindowicon(SDL_Window* window, const Palette& palette) {
    if (&windowiconsize != nullptr && windowiconsize > 0)
        seticon(window, windowicon, windowiconsize, palette);
}

int wholescale(int width, int height, int fallback) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return fallback;
    return SDL_max(SDL_min(usable.w * 9 / 10 / width, usable.h * 9 / 10 / height), 1);
}
