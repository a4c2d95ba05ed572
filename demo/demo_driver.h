// The demo's main sequence: a stage of pseudo-random shapes for each drawing routine, each lasting
// until a key is pressed.
#pragma once

#include <stdint.h>

#include "routine_table.h"

// ---- Generator ----
// A linear congruential generator that starts from 0 on every run and is never seeded from
// anything else, so every run draws the same values.
extern uint32_t RandomSeed;
uint16_t Random(uint16_t n);  // 0 .. n-1 (0 when n is 0); advances RandomSeed once

// ---- Keyboard ----
extern uint8_t heldscan;  // second half of an extended key whose first half was returned; 0: none
bool keywaiting();        // a key is waiting (held half or buffer entry); never waits
uint8_t nextkey();        // character code; 0 then scan code for extended keys; 3 for Ctrl-Break
void breakcheck();        // ends the program with 255 if Ctrl-Break was pressed

// ---- Stages (the first StageCount rows of the routine table) ----
extern uint16_t batchposition;           // 1 .. batchsize of the stage being drawn
void drawbatch(const DemoStage& stage);  // one batch: batchsize shapes, no key test

// The whole program up to its normal end: returns the exit status, 0. The Ctrl-Break path ends
// the program from inside instead (endprogram(255)).
uint8_t demo();
