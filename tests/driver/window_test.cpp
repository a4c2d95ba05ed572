// The SDL window itself, run under SDL's dummy video driver or under Xvfb: the picture through the
// palette at 4:3, the keys as BIOS entries, the Ctrl-Break path and whole runs of the demo.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include "demo_driver.h"
#include "demo_platform.h"
#include "frame_buffer.h"
#include "sdl_window.h"

namespace {

void presskey(SDL_Scancode key, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushquit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Key tests for a while, reading whatever arrives: events are taken at a bounded rate, not at
// every key test.
std::vector<uint16_t> readall() {
    std::vector<uint16_t> entries;
    for (int i = 0; i < 25; ++i) {
        SDL_Delay(2);
        while (bioskeywaiting()) entries.push_back(bioskeyread());
    }
    return entries;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        breakflag = 0;
        setmode(19);
        ASSERT_TRUE(windowopen());
        readall();
    }
    void TearDown() override {
        removebreak();
        setmode(3);
        EXPECT_FALSE(windowopen());
    }
};

TEST_F(Window, ShowsThePictureThroughTheDefaultPaletteAt4To3) {
    int w, h;
    ASSERT_TRUE(windowoutputsize(w, h));
    EXPECT_EQ(w * 3, h * 4);
    EXPECT_EQ(w % 320, 0);
    // Left half colour 4 (red), right half colour 1 (blue) above colour 31 (white): palette anchors
    // read back from the window.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) framebuffer[y * 320 + x] = x < 160 ? 4 : (y >= 100 ? 31 : 1);
    uint32_t rgb;
    ASSERT_TRUE(windowpixel(w / 4, h / 4, rgb));
    EXPECT_EQ(rgb, 0xAA0000u);
    ASSERT_TRUE(windowpixel(w * 3 / 4, h / 4, rgb));
    EXPECT_EQ(rgb, 0x0000AAu);
    ASSERT_TRUE(windowpixel(w * 3 / 4, h * 3 / 4, rgb));
    EXPECT_EQ(rgb, 0xFFFFFFu);
    // The 200 rows fill the whole 4:3 height: the last row reaches the bottom edge.
    ASSERT_TRUE(windowpixel(w - 1, h - 1, rgb));
    EXPECT_EQ(rgb, 0xFFFFFFu);

    // A wider window: the picture keeps its shape, centred between black bars.
    SDL_Window* win = SDL_GetWindowFromID(1);
    if (win == nullptr) GTEST_SKIP() << "no window to resize";
    SDL_SetWindowSize(win, 1000, 600);
    readall();
    ASSERT_TRUE(windowoutputsize(w, h));
    if (w != 1000 || h != 600) GTEST_SKIP() << "the window manager kept the size";
    ASSERT_TRUE(windowpixel(50, 300, rgb));
    EXPECT_EQ(rgb, 0u);
    ASSERT_TRUE(windowpixel(110, 300, rgb));
    EXPECT_EQ(rgb, 0xAA0000u);
    ASSERT_TRUE(windowpixel(890, 10, rgb));
    EXPECT_EQ(rgb, 0x0000AAu);
    ASSERT_TRUE(windowpixel(950, 300, rgb));
    EXPECT_EQ(rgb, 0u);
}

TEST_F(Window, SetmodeNineteenBlanksTheWholeWindow) {
    framebuffer[0] = 7;
    framebuffer[65535] = 7;
    setmode(19);
    EXPECT_EQ(framebuffer[0], 0);
    EXPECT_EQ(framebuffer[65535], 0);
}

TEST_F(Window, KeysBecomeBiosEntries) {
    struct Case {
        SDL_Scancode key;
        uint16_t mod;
        uint16_t entry;
    } cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},      {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
        {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},      {SDL_SCANCODE_C, KMOD_LCTRL, 0x2E03},
        {SDL_SCANCODE_X, KMOD_LALT, 0x2D00},      {SDL_SCANCODE_1, KMOD_RSHIFT, 0x0221},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D}, {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
        {SDL_SCANCODE_UP, KMOD_NONE, 0x4800},     {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100},
        {SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},     {SDL_SCANCODE_F10, KMOD_LSHIFT, 0x5D00},
        {SDL_SCANCODE_F12, KMOD_NONE, 0x8600},    {SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
        {SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
        // As the terminal gives them: the Alt forms of the top row and the space bar, and the
        // cursor block's own words with Ctrl and Alt (the keypad's 8 stays the keypad's).
        {SDL_SCANCODE_1, KMOD_LALT, 0x7800},      {SDL_SCANCODE_EQUALS, KMOD_RALT, 0x8300},
        {SDL_SCANCODE_SPACE, KMOD_LALT, 0x3920},  {SDL_SCANCODE_HOME, KMOD_LCTRL, 0x7700},
        {SDL_SCANCODE_UP, KMOD_LALT, 0x9800},     {SDL_SCANCODE_DELETE, KMOD_LSHIFT, 0x5300},
        {SDL_SCANCODE_KP_8, KMOD_LCTRL, 0x4800},
    };
    for (const Case& c : cases) {
        presskey(SDL_SCANCODE_LSHIFT, c.mod);  // modifiers alone leave nothing
        presskey(c.key, c.mod);
        std::vector<uint16_t> got = readall();
        ASSERT_EQ(got.size(), 1u) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(got[0], c.entry) << SDL_GetScancodeName(c.key) << " mod " << c.mod;
    }
}

TEST_F(Window, KeyBufferHoldsFifteenEntries) {
    for (int i = 0; i < 20; ++i) presskey(SDL_SCANCODE_Q);
    EXPECT_EQ(readall().size(), 15u);
}

TEST_F(Window, CtrlBreakEmptiesTheBufferSetsTheFlagAndLeavesZero) {
    installbreak();
    for (SDL_Scancode breakkey : {SDL_SCANCODE_PAUSE, SDL_SCANCODE_SCROLLLOCK}) {
        breakflag = 0;
        presskey(SDL_SCANCODE_A);
        presskey(breakkey, KMOD_LCTRL);
        EXPECT_EQ(readall(), std::vector<uint16_t>{0});
        EXPECT_EQ(int(breakflag), 1);
    }
    breakflag = 0;
    presskey(SDL_SCANCODE_PAUSE);  // Pause alone is no key for the buffer
    EXPECT_TRUE(readall().empty());
    EXPECT_EQ(int(breakflag), 0);
}

TEST_F(Window, WindowCloseAndSignalsTakeTheCtrlBreakPathAndOldHandlersComeBack) {
    struct sigaction mine {
    }, seen{};
    mine.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &mine, nullptr);
    sigaction(SIGINT, &mine, nullptr);
    installbreak();
    pushquit();
    EXPECT_EQ(readall(), std::vector<uint16_t>{0});
    EXPECT_EQ(int(breakflag), 1);
    for (int sig : {SIGINT, SIGTERM}) {
        breakflag = 0;
        raise(sig);
        EXPECT_EQ(int(breakflag), 1);
        EXPECT_EQ(readall(), std::vector<uint16_t>{0});
    }
    removebreak();
    for (int sig : {SIGINT, SIGTERM}) {
        sigaction(sig, nullptr, &seen);
        EXPECT_EQ(seen.sa_handler, SIG_IGN);
    }
    mine.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &mine, nullptr);
    sigaction(SIGINT, &mine, nullptr);
}

// Whole runs in a child process: the program's own end is exit().
int pushes = 0;
Uint32 pushkeyevery(Uint32 interval, void* what) {
    // One key per stage: the next one only once the last has left SDL's queue.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return interval;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) return interval;
    SDL_Event e{};
    if (what != nullptr) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    }
    if (SDL_PushEvent(&e) == 1) ++pushes;
    return pushes < (what != nullptr ? 1 : StageCount) ? interval : 0;
}

[[noreturn]] void runwith(void* what) {
    SDL_Init(SDL_INIT_TIMER);
    SDL_AddTimer(150, pushkeyevery, what);
    endprogram(demo());
}

TEST(WholeRun, AKeyForEachStageEndsItWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runwith(nullptr), ::testing::ExitedWithCode(0), "");
}

TEST(WholeRun, ClosingTheWindowEndsItWith255) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runwith(reinterpret_cast<void*>(1)), ::testing::ExitedWithCode(255), "");
}

}  // namespace
