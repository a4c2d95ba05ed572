// shapeshow on the host: mode 13h is an SDL2 window showing the frame buffer through the default
// palette at the 4:3 shape of a VGA monitor; the window's keys fill the BIOS key ring; Ctrl+
// Break, closing the window, the terminal's interrupt and SIGTERM all take the Ctrl-Break path.
//
// Drawing runs unthrottled into the frame buffer. The key test (bioskeywaiting) is where the
// window catches up: events are taken at most every few milliseconds and the picture is shown at
// about 66 Hz, each checked against a clock that costs no system call, so one key test per batch
// stays cheap.
#include "sdl_window.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo_platform.h"
#include "frame_buffer.h"
#include "key_ring.h"
#include "palette.h"
#include "sdl_identity.h"
#include "sdl_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto RefreshEvery = std::chrono::microseconds(15000);  // 66.7 pictures a second
constexpr auto EventsEvery = std::chrono::microseconds(4000);
constexpr int LogicalWidth = 320, LogicalHeight = 240;  // 200 rows shown as 240: the 4:3 shape

// ---- The key ring; Ctrl-Break: the handler is the signal handler, the entry left by the intake ----

KeyRing keys;
struct sigaction oldint, oldterm;
volatile sig_atomic_t breaksignalled = 0;

// A one-byte store and a sig_atomic_t store: nothing else is safe here.
void onbreaksignal(int) {
    breakflag = 1;
    breaksignalled = 1;
}

void takesignals() {
    if (breaksignalled == 0) return;
    breaksignalled = 0;
    keys.leavebreak();
}

// ---- The window ----
//
// No renderer: the frame buffer goes through our own palette lookup straight into the window's
// surface, each source row to its run of destination rows and each source pixel to its run of
// columns (nearest pixel, so the picture stays sharp at any size). Only the rows that differ from
// the picture last shown are converted and sent, and a row repeated below itself is copied, not
// converted again.

SDL_Window* window = nullptr;
Clock::time_point nextrefresh, nextevents;

struct Layout {
    SDL_Surface* surface = nullptr;  // what the maps below were made for
    void* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    uint32_t format = 0;
    SDL_Rect picture{};                  // the 4:3 picture inside the surface
    int rowtop[ScreenHeight + 1] = {};   // source row y fills rows rowtop[y] .. rowtop[y+1]-1
    int colstart[ScreenWidth + 1] = {};  // source column x fills colstart[x] .. colstart[x+1]-1
    uint32_t color[256] = {};            // the palette in the surface's pixel format
    SDL_Surface* staging = nullptr;      // 32-bit stand-in for a surface of another depth
};
Layout layout;
uint8_t shown[ScreenWidth * ScreenHeight];  // the frame buffer as the window last showed it
bool wholepicture = true;                   // every row to be converted (new layout)
bool resend = true;                         // the whole surface to be sent (exposed)

[[noreturn]] void cannotopen() {
    std::fprintf(stderr, "shapeshow: cannot open a window: %s\n", SDL_GetError());
    removebreak();
    SDL_Quit();
    std::exit(1);
}

void openwindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM are Ctrl-Break, ours
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");  // every key belongs to the demo
    // The system's own window memory, not a texture behind a renderer: that is the cheap path here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    nameapplication(ISSUE_APP_ID_PREFIX ".shapeshow");
    // With no display, SDL falls back on drivers that show nothing; those only when asked for. A
    // display that is named but refuses the connection for a moment (a busy X server answers
    // EAGAIN) gets a few more tries before the program gives up on it.
    bool asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    bool named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    for (int attempt = 1;; ++attempt) {
        bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const char* driver = up ? SDL_GetCurrentVideoDriver() : nullptr;
        bool blind = driver != nullptr &&
                     (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (up && (asked || !blind)) break;
        if (up) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
        }
        if (!named || attempt == 5) cannotopen();
        SDL_Delay(20);
    }
    int k = wholescale(LogicalWidth, LogicalHeight, 2);
    window = SDL_CreateWindow("shapeshow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              LogicalWidth * k, LogicalHeight * k, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) cannotopen();
    setwindowicon(window, defaultpalette8);
    if (SDL_GetWindowSurface(window) == nullptr) cannotopen();
    SDL_StopTextInput();  // no input method between the keys and the demo
    layout.surface = nullptr;
    wholepicture = resend = true;
}

void closewindow() {
    if (window == nullptr) return;
    if (layout.staging != nullptr) SDL_FreeSurface(layout.staging);
    layout.staging = nullptr;
    layout.surface = nullptr;
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The 4:3 picture as large as the window allows, centred, with black bars beside it.
SDL_Rect picturerect(int w, int h) {
    SDL_Rect r;
    if (w * 3 > h * 4) {
        r.h = h;
        r.w = h * 4 / 3;
    } else {
        r.w = w;
        r.h = w * 3 / 4;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

bool samesurface(const SDL_Surface* s) {
    return s == layout.surface && s->pixels == layout.pixels && s->w == layout.width &&
           s->h == layout.height && s->pitch == layout.pitch && s->format->format == layout.format;
}

// The target of the conversion: the surface itself when it has 32-bit pixels, else the stand-in.
SDL_Surface* target(SDL_Surface* s) { return layout.staging != nullptr ? layout.staging : s; }

// A new surface (the first, or after a resize): new maps, black bars, every row again.
bool relayout(SDL_Surface* s) {
    if (layout.staging != nullptr) SDL_FreeSurface(layout.staging);
    layout.staging = nullptr;
    if (s->format->BytesPerPixel != 4) {
        layout.staging =
            SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (layout.staging == nullptr) return false;
    }
    SDL_Surface* t = target(s);
    layout.surface = s;
    layout.pixels = s->pixels;
    layout.width = s->w;
    layout.height = s->h;
    layout.pitch = s->pitch;
    layout.format = s->format->format;
    SDL_Rect r = picturerect(s->w, s->h);
    layout.picture = r;
    for (int y = 0; y <= ScreenHeight; ++y) layout.rowtop[y] = r.y + y * r.h / ScreenHeight;
    for (int x = 0; x <= ScreenWidth; ++x)
        layout.colstart[x] = (x * r.w + ScreenWidth - 1) / ScreenWidth;
    for (int i = 0; i < 256; ++i) {
        const PaletteColor& c = defaultpalette8.color[i];
        layout.color[i] = SDL_MapRGB(t->format, c.red, c.green, c.blue);
    }
    SDL_FillRect(t, nullptr, SDL_MapRGB(t->format, 0, 0, 0));
    wholepicture = resend = true;
    return true;
}

// Brings the surface up to date with the frame buffer; the rows it changed, as a rectangle.
SDL_Rect convert(SDL_Surface* s) {
    SDL_Surface* t = target(s);
    const SDL_Rect& r = layout.picture;
    int top = r.y + r.h, bottom = r.y;
    if (r.w <= 0 || r.h <= 0) return SDL_Rect{0, 0, 0, 0};
    uint8_t* base = static_cast<uint8_t*>(t->pixels);
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint8_t* src = framebuffer + y * ScreenWidth;
        uint8_t* seen = shown + y * ScreenWidth;
        if (!wholepicture && std::memcmp(src, seen, ScreenWidth) == 0) continue;
        std::memcpy(seen, src, ScreenWidth);
        int first = layout.rowtop[y], end = layout.rowtop[y + 1];
        if (first == end) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(base + first * t->pitch) + r.x;
        for (int x = 0; x < ScreenWidth; ++x) {
            uint32_t c = layout.color[src[x]];
            for (int i = layout.colstart[x]; i < layout.colstart[x + 1]; ++i) row[i] = c;
        }
        for (int d = first + 1; d < end; ++d)
            std::memcpy(reinterpret_cast<uint32_t*>(base + d * t->pitch) + r.x, row,
                        size_t(r.w) * 4);
        top = SDL_min(top, first);
        bottom = SDL_max(bottom, end);
    }
    wholepicture = false;
    if (bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{r.x, top, r.w, bottom - top};
}

// The window shows the frame buffer as it stands; nothing is sent when nothing changed.
bool drawpicture() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return false;
    if (!samesurface(s) && !relayout(s)) return false;
    bool locked = SDL_MUSTLOCK(s);
    if (locked && SDL_LockSurface(s) != 0) return false;
    SDL_Rect changed = convert(s);
    if (resend) changed = SDL_Rect{0, 0, s->w, s->h};
    if (layout.staging != nullptr && changed.w > 0)
        SDL_BlitSurface(layout.staging, &changed, s, &changed);
    if (locked) SDL_UnlockSurface(s);
    if (changed.w <= 0 || changed.h <= 0) return true;
    resend = false;
    return SDL_UpdateWindowSurfaceRects(window, &changed, 1) == 0;
}

uint64_t refreshes = 0;

// The next picture is due a fixed time after this one began, however long showing it took.
void refresh() {
    nextrefresh = Clock::now() + RefreshEvery;
    ++refreshes;
    drawpicture();
}

void takeevents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_KEYDOWN: {
            SDL_Scancode key = e.key.keysym.scancode;
            uint16_t mod = e.key.keysym.mod;
            if (isctrlbreak(key, mod)) {
                keys.ctrlbreak(breakflag);
            } else {
                uint32_t entry = biosentry(key, mod);
                if (entry != NoEntry) keys.put(uint16_t(entry));
            }
            break;
        }
        case SDL_QUIT: keys.ctrlbreak(breakflag); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) keys.ctrlbreak(breakflag);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resend = true;
                nextrefresh = Clock::now();
            }
            break;
        default: break;
        }
    }
    nextevents = Clock::now() + EventsEvery;
}

// The window's share of a key test: events and the picture, each when due. Reading the clock
// costs about as much as a short batch's tenth, so a key test reads it only every few calls; the
// slowest batches take some 50 us, well inside the 4 ms between event intakes.
constexpr int ClockEvery = 8;
int untilclock = 0;

void service(bool always = false) {
    if (window != nullptr && (always || --untilclock <= 0)) {
        untilclock = ClockEvery;
        Clock::time_point now = Clock::now();
        if (now >= nextevents) takeevents();
        if (now >= nextrefresh) refresh();
    }
    takesignals();
}

}  // namespace

// ---- Mode 13h and mode 3 ----

void setmode(int16_t mode) {
    if (uint8_t(mode) != 0x13) {
        closewindow();  // back to the terminal the program was started from
        return;
    }
    if (window == nullptr) openwindow();
    std::memset(framebuffer, 0, WindowBytes);
    takeevents();
    refresh();
}

// ---- The keyboard ----

bool bioskeywaiting() {
    service();
    return keys.waiting() > 0;
}

uint16_t bioskeyread() {
    for (;;) {
        service(true);
        if (keys.waiting() > 0) return keys.take();
        // Not SDL_WaitEventTimeout: with X11, SDL 2.26 answers an event taken inside its wait
        // with a wake-up sent to the window over a second connection, which the X server may
        // take after the window is gone when that key ended the program, an X error that ends it
        // with status 1 (platform/window/window_console.cpp).
        SDL_Delay(5);
    }
}

// ---- Ctrl-Break, the echo, the end ----

void installbreak() {
    if (keys.breakinstalled) return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onbreaksignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, &oldint);
    sigaction(SIGTERM, &sa, &oldterm);
    keys.breakinstalled = 1;
}

void removebreak() {
    if (!keys.breakinstalled) return;
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGTERM, &oldterm, nullptr);
    keys.breakinstalled = 0;
}

void writebreakecho() {
    std::fputs("^C\n", stdout);
    std::fflush(stdout);
}

void endprogram(uint8_t status) {
    closewindow();
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

// ---- For tests ----

bool windowopen() { return window != nullptr; }
uint64_t windowrefreshes() { return refreshes; }

bool windowoutputsize(int& width, int& height) {
    SDL_Surface* s = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (s == nullptr) return false;
    width = s->w;
    height = s->h;
    return true;
}

bool windowpixel(int x, int y, uint32_t& rgb) {
    if (window == nullptr || !drawpicture()) return false;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    bool locked = SDL_MUSTLOCK(s);
    if (locked && SDL_LockSurface(s) != 0) return false;
    const uint8_t* p =
        static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t value = 0;
    switch (s->format->BytesPerPixel) {
    case 1: value = *p; break;
    case 2: value = *reinterpret_cast<const uint16_t*>(p); break;
    case 3:
        value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                                : p[2] | p[1] << 8 | p[0] << 16;
        break;
    default: value = *reinterpret_cast<const uint32_t*>(p); break;
    }
    if (locked) SDL_UnlockSurface(s);
    uint8_t red, green, blue;
    SDL_GetRGB(value, s->format, &red, &green, &blue);
    rgb = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    return true;
}
