// The reader's text console as an SDL2 window: the host's text buffer painted by the PC layer's
// cell painter at the 9x16 font, each font pixel a whole square of window pixels, the screen
// centred on black; the window's keys as the PC's (sdl_keys.h).
//
// The window gives the reader the rows its height holds (window_fit.h). When a resize changes
// them, the reader is started afresh at the new row count (window_main.cpp) and steered back to
// the place it told last (reader_refit.h), before anything of it is shown.
#include "window_console.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cell_painter.h"
#include "contents_menu.h"
#include "palette.h"
#include "reader_refit.h"
#include "sdl_identity.h"
#include "sdl_keys.h"
#include "text_clear.h"
#include "text_console.h"
#include "window_fit.h"

namespace {

SDL_Window* window = nullptr;
SDL_Surface* staging = nullptr;  // the window's picture in 32-bit pixels, blitted to its surface
WindowFit fit{};
int16_t rows = FitMinRows;        // what initscreen reports: the rows of this reader
bool restartwanted = false;       // the rows changed: a fresh reader at the new count
uint32_t colours[16];             // the text colours in the staging surface's format
uint8_t shown[ScreenBytes];       // the buffer as last painted
bool repaint = true;              // every row to be painted again (a new layout)
bool blinklit = true;             // the lit half of the blink
constexpr Uint32 BlinkEvery = 267;  // ms: the text mode blinks about twice a second

// The picture at one pixel a font pixel, scaled up from here into the staging surface.
uint32_t cells[MaxScreenRows * CellHeight][TextColumns * CellDots];

// ---- Where the reader is, to bring a fresh one back there ----

ReaderState state{};   // as the reader last told it
ReaderState target{};  // where the last run was, while a fresh one is steered there
bool refitting = false;
long steps = 0;

[[noreturn]] void cannotopen() {
    std::fprintf(stderr, "issueview-window: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

// The staging surface for the window's size now, the layout for it, and the rows it gives.
void relayout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s != nullptr) {
        w = s->w;
        h = s->h;
    }
    if (staging == nullptr || staging->w != w || staging->h != h) {
        if (staging != nullptr) SDL_FreeSurface(staging);
        staging = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (staging == nullptr) cannotopen();
    }
    SDL_FillRect(staging, nullptr, SDL_MapRGB(staging->format, 0, 0, 0));
    fit = fitwindow(w, h);
    repaint = true;
    if (fit.rows != rows) restartwanted = true;
}

void openwindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the system's window memory, as shapeshow
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    nameapplication(ISSUE_APP_ID_PREFIX ".issueview");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) cannotopen();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_SetError("no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
        cannotopen();
    }
    int k = wholescale(FitWidth, FitMinRows * CellHeight, 1);
    window = SDL_CreateWindow("SEGMENT:OFFSET Issue 1", SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, FitWidth * k, FitMinRows * CellHeight * k,
                              SDL_WINDOW_RESIZABLE);
    if (window == nullptr) cannotopen();
    SDL_SetWindowMinimumSize(window, FitWidth, FitMinRows * CellHeight);
    setwindowicon(window, defaultpalette8);
    SDL_StopTextInput();  // keys only: no input method between them and the reader
    relayout();
    rows = fit.rows;
    restartwanted = false;
    for (int i = 0; i < 16; ++i) {
        const PaletteColor& c = defaultpalette8.color[i];
        colours[i] = SDL_MapRGB(staging->format, c.red, c.green, c.blue);
    }
}

bool blinking() {
    for (int i = 1; i < rows * RowBytes; i += 2)
        if (textbuffer[i] & 0x80) return true;
    return false;
}

// The rows that changed since they were last painted, painted, scaled into the staging surface
// and sent to the window.
void present() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return;
    if (s->w != staging->w || s->h != staging->h) relayout();
    const int k = fit.scale;
    for (int16_t row = 0; row < rows; ++row) {
        const uint8_t* text = &textbuffer[row * RowBytes];
        bool blinks = false;
        for (int i = 1; i < RowBytes; i += 2) blinks |= (text[i] & 0x80) != 0;
        if (!repaint && !blinks && std::memcmp(text, shown + row * RowBytes, RowBytes) == 0)
            continue;
        std::memcpy(shown + row * RowBytes, text, RowBytes);
        paintrows(cellfont, text, 1, cells[row * CellHeight], TextColumns * CellDots, colours,
                  blinklit);
        for (int y = row * CellHeight; y < (row + 1) * CellHeight; ++y) {
            for (int dy = 0; dy < k; ++dy) {
                const int sy = fit.top + y * k + dy;
                if (sy < 0 || sy >= staging->h) continue;
                uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(staging->pixels) +
                                                            size_t(sy) * staging->pitch);
                for (int x = 0; x < TextColumns * CellDots; ++x) {
                    for (int dx = 0; dx < k; ++dx) {
                        const int sx = fit.left + x * k + dx;
                        if (sx >= 0 && sx < staging->w) out[sx] = cells[y][x];
                    }
                }
            }
        }
    }
    repaint = false;
    SDL_BlitSurface(staging, nullptr, s, nullptr);
    SDL_UpdateWindowSurface(window);
}

void togglefullscreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

[[noreturn]] void closed() {
    closewindow();
    std::exit(0);
}

// The next key of the window for the reader, or none (0) when the wait ended for another reason.
//
// The wait is a poll every few milliseconds, not SDL_WaitEvent: with X11, SDL 2.26 answers an
// event taken inside its wait with a wake-up sent to the window over a second connection, which
// the X server may take after the window is gone when the key was the last one (Esc on the
// contents, or a close), an X error that ends the program with status 1.
constexpr Uint32 PollEvery = 8;  // ms
Uint32 nextblink = 0;

KeyCode takeevent() {
    SDL_Event e;
    while (!SDL_PollEvent(&e)) {
        if (blinking()) {
            if (SDL_TICKS_PASSED(SDL_GetTicks(), nextblink)) {
                nextblink = SDL_GetTicks() + BlinkEvery;
                blinklit = !blinklit;
                present();
            }
        } else {
            blinklit = true;
        }
        SDL_Delay(PollEvery);
    }
    switch (e.type) {
    case SDL_QUIT: closed();
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) relayout();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) repaint = true;
        return 0;
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = e.key.keysym;
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
            if (!e.key.repeat) togglefullscreen();
            return 0;
        }
        uint32_t entry = biosentry(key.scancode, key.mod);
        return entry == NoEntry ? 0 : KeyCode(entry);
    }
    default: return 0;
    }
}

}  // namespace

// ---- The reader's services ----

int16_t initscreen() {
    if (window == nullptr) openwindow();
    cleartext(textbuffer, ScreenBytes);
    repaint = true;
    return rows;
}

void hidecursor() {}  // the window draws no cursor

void tellstate(const ReaderState& told) { state = told; }

KeyCode getkey() {
    if (refitting) {
        // However far the place, a run of this many keys gets there: more is a fault, not a walk.
        KeyCode key = ++steps < MaxRefitKeys ? keytowards(state, target, rows) : 0;
        if (key) return key;
        refitting = false;  // there: the fresh run is shown whole
        repaint = true;
    }
    for (;;) {
        present();
        KeyCode key = takeevent();
        if (restartwanted) {
            restartwanted = false;
            rows = fit.rows;
            refitting = true;
            target = state;
            steps = 0;
            throw WindowRefit{};
        }
        if (key != 0) return key;
    }
}

// ---- The program's side ----

void closewindow() {
    if (window == nullptr) return;
    if (staging != nullptr) SDL_FreeSurface(staging);
    staging = nullptr;
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
}
