#include "pixel_check.h"

int main() {
    runpixelcheck();
    return 0;
}
