// shapeshow's platform in a browser page: the host's static window (platform/host/
// frame_memory.cpp) shown by the page through the palette, the BIOS key ring that the page
// fills, Ctrl+Break (Ctrl+Pause) as the break interrupt, and the program end told to the page.
//
// Drawing runs unthrottled, but a page only repaints and takes input while its script is idle.
// So the key test, made once per batch, also gives the page a turn when a time slice is used up:
// an ASYNCIFY suspension in which the page paints the window (at the display's rate) and queues
// keys. The clock itself is read only every `stride` key tests, with the stride adapted so that a
// read happens about every half millisecond whatever a batch costs.
#include <emscripten.h>
#include <stdlib.h>
#include <string.h>

#include "demo_platform.h"
#include "frame_buffer.h"
#include "key_ring.h"
#include "palette.h"

namespace {

// The page puts entries at the ring's tail and leaves Ctrl-Break's, at the offsets page_tables.js
// gives it; the program takes them at the head. The page writes only while the program is
// suspended in one of the calls into it below, which the compiler must assume change the ring,
// since its address is given away in web_attach.
KeyRing keys;

// What the page reads, while the program is suspended, to measure the demo: key tests that found
// nothing (each one but the last of a drain is followed by a batch) and entries taken.
struct DemoCounters {
    uint32_t emptytests;
    uint32_t entriesread;
    uint32_t keytests;
};
DemoCounters counters;

// A test can hold the program at known key tests (the page's #hold=N or #hold=N1,N2,...): the page
// paints the window and the program waits there for the next key, so what the batches drew can
// be read back. Each hold's end gives the next key test to hold at (0: none).
uint32_t holdat;

// A stage has ended when a key test finds the buffer empty after entries were read: the drain is
// over and the next stage begins.
uint32_t stage;
bool readsincetest;

constexpr double SliceMs = 8.0;
double slicestart;
double lastclock;
uint32_t stride = 1;
uint32_t sinceclock;

EM_JS(uint32_t, web_attach, (void* keys, volatile uint8_t* breakflag, void* counters),
      { return Module.page.attach(HEAPU8, keys, breakflag, counters); });

EM_JS(void, web_graphics, (const uint8_t* window, const void* palette),
      { Module.page.graphics(HEAPU8, window, palette); });

EM_JS(void, web_text, (), { Module.page.text(); });

// The stage that runs, from 1: the page says it to screen readers.
EM_JS(void, web_stage, (uint32_t stage), { Module.page.stage(stage); });

EM_JS(void, web_echo, (const char* text), { Module.page.echo(UTF8ToString(text)); });

EM_ASYNC_JS(void, web_yield, (), { await Module.page.pause(); });

EM_ASYNC_JS(void, web_waitkey, (), { await Module.page.keyarrives(); });

EM_ASYNC_JS(uint32_t, web_hold, (), { return await Module.page.hold(); });

// The program's end: the page is given the exit status and the program stays suspended for good,
// taking no more turns, until the page drops the module. exit() would end it by throwing, which a
// resumed suspension turns into a rejected promise that nothing can catch.
EM_ASYNC_JS(void, web_end, (int status), { await Module.page.end(status); });

void attach() {
    static bool attached;
    if (attached) return;
    attached = true;
    holdat = web_attach(&keys, &breakflag, &counters);
    slicestart = lastclock = emscripten_get_now();
}

void pace() {
    double now = emscripten_get_now();
    double since = now - lastclock;
    if (since < 0.25 && stride < 65536) stride *= 2;
    if (since > 1.0 && stride > 1) stride /= 2;
    lastclock = now;
    if (now - slicestart < SliceMs) return;
    web_yield();
    slicestart = lastclock = emscripten_get_now();
}

}  // namespace

void setmode(int16_t mode) {
    attach();
    if (uint8_t(mode) == 0x13) {
        memset(framebuffer, 0, WindowBytes);
        web_graphics(framebuffer, &defaultpalette8);
        stage = 1;
        readsincetest = false;
        web_stage(stage);
    } else {
        web_text();
    }
}

bool bioskeywaiting() {
    attach();
    if (++counters.keytests == holdat) holdat = web_hold();
    if (++sinceclock >= stride) {
        sinceclock = 0;
        pace();
    }
    if (keys.waiting() > 0) return true;
    counters.emptytests = counters.emptytests + 1;
    if (readsincetest) {
        readsincetest = false;
        web_stage(++stage);
    }
    return false;
}

uint16_t bioskeyread() {
    attach();
    while (keys.waiting() == 0) web_waitkey();
    uint16_t entry = keys.take();
    counters.entriesread = counters.entriesread + 1;
    readsincetest = true;
    return entry;
}

void installbreak() {
    attach();
    keys.breakinstalled = 1;
}

void removebreak() { keys.breakinstalled = 0; }

void writebreakecho() { web_echo("^C\r\n"); }

void endprogram(uint8_t status) {
    removebreak();
    for (;;) web_end(status);
}
