// PIXCHECK.EXE: the pixel check with realcircle's arithmetic chosen as SHAPESHW chooses it, so
// that a run without a coprocessor checks the 48-bit real against the host's double.
#include "fpu.h"
#include "pixel_check.h"

int main() {
    choosereal();
    runpixelcheck();
    return 0;
}
