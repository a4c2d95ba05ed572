// Writes the page's tables, taken from the project's one copy of each, so the page never holds a
// second one: the character shown for each code page 437 byte (platform/host/cp437.cpp) and the
// sixteen text colours, entries 0-15 of the VGA default palette (demo/palette.cpp). Run under
// Node at build time.
#include <stdio.h>

#include "cp437.h"
#include "palette.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: page_tables OUTPUT.js\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "w");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    fprintf(out,
            "// Generated at build time from cp437.cpp and palette.cpp; not edited by hand.\n");
    fprintf(out, "var Cp437Glyphs = [");
    for (int b = 0; b < 256; ++b) {
        const char* before = b == 0 ? "\n  " : b % 16 ? ", " : ",\n  ";
        fprintf(out, "%s0x%04x", before, unsigned(cp437glyph(uint8_t(b))));
    }
    fprintf(out, "\n];\nvar TextColours = [");
    for (int c = 0; c < 16; ++c) {
        const PaletteColor& p = defaultpalette8.color[c];
        fprintf(out, "%s\"#%02x%02x%02x\"",
                c == 0  ? "\n  "
                : c % 8 ? ", "
                        : ",\n  ",
                p.red, p.green, p.blue);
    }
    fprintf(out, "\n];\n");
    return fclose(out) == 0 ? 0 : 1;
}
