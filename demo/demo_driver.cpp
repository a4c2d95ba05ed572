// The demo driver: start-up, the stages, the keyboard and the Ctrl-Break path.
#include "demo_driver.h"

#include "demo_platform.h"
#include "frame_buffer.h"

uint32_t RandomSeed = 0;
uint8_t heldscan = 0;
volatile uint8_t breakflag = 0;
uint16_t batchposition = 0;

uint16_t Random(uint16_t n) {
    RandomSeed = RandomSeed * 134775813u + 1u;
    // Bits 32 to 47 of a 32 x 16-bit product: one 32-bit multiply on a 386.
    return uint16_t((uint64_t(RandomSeed) * n) >> 32);
}

void breakcheck() {
    if (breakflag == 0) return;
    breakflag = 0;
    while (bioskeywaiting()) bioskeyread();
    writebreakecho();
    removebreak();
    endprogram(255);
}

bool keywaiting() { return heldscan != 0 || bioskeywaiting(); }

uint8_t nextkey() {
    uint8_t key;
    if (heldscan != 0) {
        key = heldscan;
        heldscan = 0;
    } else {
        uint16_t entry = bioskeyread();
        uint8_t charcode = uint8_t(entry);
        uint8_t scancode = uint8_t(entry >> 8);
        if (charcode != 0) {
            key = charcode;
        } else if (scancode != 0) {
            key = 0;
            heldscan = scancode;
        } else {
            key = 3;  // the entry Ctrl-Break leaves
        }
    }
    breakcheck();
    return key;
}

// The arguments are drawn left to right before the call: the order in which C++ evaluates a
// call's arguments is unspecified.
static void drawshape(const DemoStage& stage) {
    int16_t a[MaxArguments] = {};
    for (uint8_t i = 0; i < stage.arity; ++i) a[i] = int16_t(Random(stage.bounds[i]));
    stage.draw(a);
}

// Keys are looked at between batches only, so a key pressed during a batch ends the stage after
// the whole batch, and a key already waiting ends it before anything is drawn.
void drawbatch(const DemoStage& stage) {
    for (batchposition = 1; batchposition <= stage.batchsize; ++batchposition) drawshape(stage);
}

static void runstage(const DemoStage& stage) {
    while (!keywaiting()) drawbatch(stage);
    while (keywaiting()) nextkey();
    clearscreen();
}

uint8_t demo() {
    RandomSeed = 0;
    breakflag = 0;
    heldscan = 0;
    installbreak();
    setmode(19);
    for (uint8_t s = 0; s < StageCount; ++s) runstage(demostages[s]);
    setmode(3);
    breakcheck();
    removebreak();
    return 0;
}
