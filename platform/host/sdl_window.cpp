// shapeshow on the host: mode 13h is an SDL2 window showing the frame buffer through the default
// palette at the 4:3 shape of a VGA monitor; the window's keys fill a BIOS-like key buffer; Ctrl+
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
#include "palette.h"
#include "sdl_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto RefreshEvery = std::chrono::microseconds(15000);  // 66.7 pictures a second
constexpr auto EventsEvery = std::chrono::microseconds(4000);
constexpr int LogicalWidth = 320, LogicalHeight = 240;  // 200 rows shown as 240: the 4:3 shape

// ---- The key buffer, as the BIOS keeps it: 16 slots of which 15 can hold entries ----

constexpr int KeySlots = 15;
uint16_t keys[KeySlots];
int keyhead = 0, keycount = 0;

void putentry(uint16_t entry) {
  if (keycount == KeySlots) return;  // full: the PC beeps and drops the key
  keys[(keyhead + keycount) % KeySlots] = entry;
  ++keycount;
}

uint16_t takeentry() {
  uint16_t entry = keys[keyhead];
  keyhead = (keyhead + 1) % KeySlots;
  --keycount;
  return entry;
}

// ---- Ctrl-Break: the handler is the signal handler; the entry is left by the event intake ----

bool breakinstalled = false;
struct sigaction oldint, oldterm;
volatile sig_atomic_t breaksignalled = 0;

// A one-byte store and a sig_atomic_t store: nothing else is safe here.
void onbreaksignal(int) {
  breakflag = 1;
  breaksignalled = 1;
}

// What the keyboard interrupt does on Ctrl-Break: empty the buffer, call the handler, leave 0000h.
void ctrlbreak() {
  keyhead = keycount = 0;
  if (breakinstalled) breakflag = 1;
  putentry(0);
}

void takesignals() {
  if (breaksignalled == 0) return;
  breaksignalled = 0;
  keyhead = keycount = 0;
  putentry(0);
}

// ---- The window ----

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* picture = nullptr;   // 320 x 200, the frame buffer through the palette
SDL_Texture* upscaled = nullptr;  // the picture enlarged by whole pixels, then smoothed to fit
int upscale = 0;
uint32_t argb[256];
Clock::time_point nextrefresh, nextevents;

[[noreturn]] void cannotopen() {
  std::fprintf(stderr, "shapeshow: cannot open a window: %s\n", SDL_GetError());
  removebreak();
  SDL_Quit();
  std::exit(1);
}

// The largest whole multiple of 320 x 240 that leaves a margin of the usable display.
int defaultscale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 2;
  int k = SDL_min(usable.w * 9 / 10 / LogicalWidth, usable.h * 9 / 10 / LogicalHeight);
  return SDL_max(k, 1);
}

void openwindow() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM are Ctrl-Break, ours
  SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");  // every key belongs to the demo
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) cannotopen();
  // With no display, SDL falls back on drivers that show nothing; those only when asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (!asked && driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    SDL_SetError("no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
    cannotopen();
  }
  int k = defaultscale();
  window = SDL_CreateWindow("shapeshow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            LogicalWidth * k, LogicalHeight * k, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) cannotopen();
  // No vsync: a refresh must never wait for the display.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) cannotopen();
  picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              ScreenWidth, ScreenHeight);
  if (picture == nullptr) cannotopen();
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  SDL_StopTextInput();  // no input method between the keys and the demo
  for (int i = 0; i < 256; ++i) {
    const PaletteColor& c = defaultpalette8.color[i];
    argb[i] = 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
  }
}

void closewindow() {
  if (window == nullptr) return;
  if (upscaled != nullptr) SDL_DestroyTexture(upscaled);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  upscaled = picture = nullptr;
  renderer = nullptr;
  window = nullptr;
  upscale = 0;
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

// Whole-pixel enlargement to at least the size on screen keeps the 200 rows even when they are
// smoothed into 240 (or any other height); a renderer without target textures scales directly.
SDL_Texture* enlarged(const SDL_Rect& dest) {
  int m = SDL_max((dest.w + ScreenWidth - 1) / ScreenWidth, (dest.h + ScreenHeight - 1) / ScreenHeight);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
    m = SDL_min(m, SDL_min(info.max_texture_width / ScreenWidth, info.max_texture_height / ScreenHeight));
  m = SDL_max(m, 1);
  if (m == 1 || !SDL_RenderTargetSupported(renderer)) return picture;
  if (m != upscale) {
    if (upscaled != nullptr) SDL_DestroyTexture(upscaled);
    upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 ScreenWidth * m, ScreenHeight * m);
    upscale = upscaled != nullptr ? m : 0;
    if (upscaled == nullptr) return picture;
    SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
  }
  SDL_SetRenderTarget(renderer, upscaled);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  return upscaled;
}

void drawpicture() {
  void* pixels;
  int pitch;
  if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
    // The texture's old contents are gone once locked: the whole picture is written each time.
    for (int y = 0; y < ScreenHeight; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* src = framebuffer + y * ScreenWidth;
      for (int x = 0; x < ScreenWidth; ++x) row[x] = argb[src[x]];
    }
    SDL_UnlockTexture(picture);
  }
  int w, h;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  SDL_Rect dest = picturerect(w, h);
  SDL_Texture* shown = enlarged(dest);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, shown, nullptr, &dest);
}

uint64_t refreshes = 0;

// The next picture is due a fixed time after this one began, however long showing it took.
void refresh() {
  nextrefresh = Clock::now() + RefreshEvery;
  ++refreshes;
  drawpicture();
  SDL_RenderPresent(renderer);
}

void takeevents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN: {
        SDL_Scancode key = e.key.keysym.scancode;
        uint16_t mod = e.key.keysym.mod;
        if (isctrlbreak(key, mod)) {
          ctrlbreak();
        } else {
          uint32_t entry = biosentry(key, mod);
          if (entry != NoEntry) putentry(uint16_t(entry));
        }
        break;
      }
      case SDL_QUIT: ctrlbreak(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ctrlbreak();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          nextrefresh = Clock::now();
        break;
      default: break;
    }
  }
  nextevents = Clock::now() + EventsEvery;
}

// The window's share of a key test: events and the picture, each when due.
void service() {
  if (window != nullptr) {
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
  return keycount > 0;
}

uint16_t bioskeyread() {
  for (;;) {
    service();
    if (keycount > 0) return takeentry();
    if (window != nullptr) SDL_WaitEventTimeout(nullptr, 5);
    else SDL_Delay(5);
  }
}

// ---- Ctrl-Break, the echo, the end ----

void installbreak() {
  if (breakinstalled) return;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onbreaksignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, &oldint);
  sigaction(SIGTERM, &sa, &oldterm);
  breakinstalled = true;
}

void removebreak() {
  if (!breakinstalled) return;
  sigaction(SIGINT, &oldint, nullptr);
  sigaction(SIGTERM, &oldterm, nullptr);
  breakinstalled = false;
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
  return window != nullptr && SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
}

bool windowpixel(int x, int y, uint32_t& rgb) {
  if (window == nullptr) return false;
  drawpicture();
  SDL_Rect one = {x, y, 1, 1};
  uint32_t value = 0;
  bool ok = SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4) == 0;
  SDL_RenderPresent(renderer);
  rgb = value & 0xFFFFFF;
  return ok;
}
