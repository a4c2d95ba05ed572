// The demo driver: start-up, the thirteen stages, the keyboard and the Ctrl-Break path.
#include "demo_driver.h"

#include "circles.h"
#include "demo_platform.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"

uint32_t RandomSeed = 0;
uint8_t heldscan = 0;
volatile uint8_t breakflag = 0;
uint16_t batchposition = 0;

// Bounds keep every coordinate on the screen and every colour in the palette; radii may reach
// past the edges, which the routines clip.
const DemoStage demostages[StageCount] = {
    {ShowPutpixel, 100, 3, {320, 200, 256}},
    {ShowLine, 40, 5, {320, 200, 320, 200, 256}},
    {ShowFastline, 40, 5, {320, 200, 320, 200, 256}},
    {ShowRectangle, 20, 5, {320, 200, 320, 200, 256}},
    {ShowSimplefillrect, 5, 5, {320, 200, 320, 200, 256}},
    {ShowFillrect, 5, 5, {320, 200, 320, 200, 256}},
    {ShowRealcircle, 10, 4, {320, 200, 50, 256}},
    {ShowFixedcircle, 10, 4, {320, 200, 50, 256}},
    {ShowCircle, 10, 4, {320, 200, 50, 256}},
    {ShowSimplefillcircle, 5, 4, {320, 200, 50, 256}},
    {ShowFillcircle, 5, 4, {320, 200, 50, 256}},
    {ShowEllipse, 10, 5, {320, 200, 60, 60, 256}},
    {ShowFillellipse, 5, 5, {320, 200, 60, 60, 256}},
};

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
  int16_t a[MaxArguments];
  for (uint8_t i = 0; i < stage.argcount; ++i) a[i] = int16_t(Random(stage.bounds[i]));
  switch (stage.routine) {
    case ShowPutpixel: putpixel(a[0], a[1], a[2]); break;
    case ShowLine: line(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowFastline: fastline(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowRectangle: rectangle(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowSimplefillrect: simplefillrect(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowFillrect: fillrect(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowRealcircle: realcircle(a[0], a[1], a[2], a[3]); break;
    case ShowFixedcircle: fixedcircle(a[0], a[1], a[2], a[3]); break;
    case ShowCircle: circle(a[0], a[1], a[2], a[3]); break;
    case ShowSimplefillcircle: simplefillcircle(a[0], a[1], a[2], a[3]); break;
    case ShowFillcircle: fillcircle(a[0], a[1], a[2], a[3]); break;
    case ShowEllipse: ellipse(a[0], a[1], a[2], a[3], a[4]); break;
    case ShowFillellipse: fillellipse(a[0], a[1], a[2], a[3], a[4]); break;
  }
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
  for (const DemoStage& stage : demostages) runstage(stage);
  setmode(3);
  breakcheck();
  removebreak();
  return 0;
}
