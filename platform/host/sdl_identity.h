// What a desktop knows an SDL window of ours by: its application id (the X11 WM_CLASS and the
// Wayland app id, which the desktop entry's StartupWMClass names, so the window is matched to
// its entry and its icon) and the icon it carries itself; and the size it opens at.
#pragma once

#include <SDL.h>
#include <stdint.h>

#include "palette.h"

// Before the video subsystem starts: the id the windows are created with.
void nameapplication(const char* id);

// The program's icon (size x size colour indices from the build's icons, colour 0 transparent) in
// the colours of palette.
void seticon(SDL_Window* window, const uint8_t* indices, int size, const Palette& palette);

// The icon the build drew for this program (issue_window_icon in platform/host/CMakeLists.txt);
// a program built without one (a test) has a windowiconsize of 0 and its window no icon.
extern const uint8_t windowicon[];
extern const int windowiconsize;

// The largest whole multiple of a width x height picture that leaves a margin of the usable
// display, 1 at least; fallback when the display's size is not known.
int wholescale(int width, int height, int fallback);

// The program's window gets the program's icon, when it was built with one.
void setwindowicon(SDL_Window* window, const Palette& palette);
