// cp437table: the character of each byte of code page 437, as cell_font.py reads it, from the
// one table (platform/host/cp437.cpp).
#include <cstdio>

#include "cp437.h"

int main() {
    std::printf("Cp437Glyphs = [");
    for (int b = 0; b < 256; ++b)
        std::printf("%s0x%04x", b ? ", " : "", unsigned(cp437glyph(uint8_t(b))));
    std::printf("];\n");
    return 0;
}
