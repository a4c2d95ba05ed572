// Writes the page's tables, taken from the project's one copy of each, so the page never holds a
// second one: the character shown for each code page 437 byte (platform/host/cp437.cpp), the
// sixteen text colours, entries 0-15 of the VGA default palette (platform/pc/palette.cpp), the
// keys with their BIOS words and what the reader does with them (reader/key_table.h, which
// describes the shape of ReaderKeys), the names of the demo's stages in their order
// (demo/routine_table.h), the key ring's layout (platform/pc/key_ring.h) and the keyboard's scan
// codes (platform/pc/scan_codes.h). Run under Node at build time.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "cp437.h"
#include "key_ring.h"
#include "key_table.h"
#include "output_file.h"
#include "palette.h"
#include "routine_table.h"
#include "scan_codes.h"

namespace {

// A JavaScript string literal of UTF-8 text, every character outside printable ASCII as \uXXXX.
void putstring(FILE* out, const char* text) {
    fputc('"', out);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (more) c &= 0x3F >> more;
        for (; more && *p; --more) c = c << 6 | (*p++ & 0x3F);
        if (c == '"' || c == '\\') {
            fprintf(out, "\\%c", char(c));
        } else if (c >= 0x20 && c < 0x7F) {
            fputc(int(c), out);
        } else if (c >= 0x10000) {
            c -= 0x10000;
            fprintf(out, "\\u%04x\\u%04x", unsigned(0xD800 + (c >> 10)),
                    unsigned(0xDC00 + (c & 0x3FF)));
        } else {
            fprintf(out, "\\u%04x", unsigned(c));
        }
    }
    fputc('"', out);
}

void putkey(FILE* out, const char* name, unsigned word, const char* menu, const char* section,
            const char* label) {
    fprintf(out, "  {name: ");
    putstring(out, name);
    fprintf(out, ", word: 0x%04x, action: ", word);
    if (*menu || *section) {
        fprintf(out, "{menu: ");
        putstring(out, menu);
        fprintf(out, ", section: ");
        putstring(out, section);
        fprintf(out, "}");
    } else {
        fprintf(out, "null");
    }
    fprintf(out, ", label: ");
    putstring(out, label);
    fprintf(out, "}");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: page_tables OUTPUT.js\n");
        return 2;
    }
    // The tables are made in memory and written as the host's tools write their outputs.
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) {
        perror("page_tables");
        return 1;
    }
    fprintf(out,
            "// Generated at build time from cp437.cpp, palette.cpp, key_table.h, "
            "routine_table.h, key_ring.h and scan_codes.cpp; not edited by hand.\n");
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
    fprintf(out, "\n];\nvar ReaderKeys = [\n");
    const char* between = "";
#define ISSUE_KEY_ROW(name, word, menu, section, label) \
    fputs(between, out);                                \
    putkey(out, #name, word, menu, section, label);     \
    between = ",\n";
    ISSUE_KEYS(ISSUE_KEY_ROW)
#undef ISSUE_KEY_ROW
    fprintf(out, "\n];\nvar DemoStages = [");
    for (uint8_t s = 0; s < StageCount; ++s) {
        fputs(s == 0 ? "\n  " : s % 8 ? ", " : ",\n  ", out);
        putstring(out, demostages[s].name);
    }
    fprintf(out, "\n];\n");
    // The ring's slots start at its address, the counters and the handler's flag at these offsets.
    fprintf(out,
            "var KeyRingLayout = {slots: %u, entries: %u, head: %u, tail: %u, "
            "breakinstalled: %u};\n",
            unsigned(KeyRingSlots), unsigned(KeyRingEntries), unsigned(offsetof(KeyRing, head)),
            unsigned(offsetof(KeyRing, tail)), unsigned(offsetof(KeyRing, breakinstalled)));
    fprintf(out, "var ScanByCode = {");
    for (size_t i = 0; i < PcKeyCount; ++i)
        fprintf(out, "%s%s: 0x%02x", i == 0 ? "\n  " : i % 6 ? ", " : ",\n  ", pckeys[i].code,
                unsigned(pckeys[i].scan));
    fprintf(out, "\n};\nvar FunctionKeyScans = [");
    for (int m = 0; m < 4; ++m) {
        fputs(m == 0 ? "\n  [" : ",\n  [", out);
        for (int n = 0; n < 12; ++n)
            fprintf(out, "%s0x%02x", n ? ", " : "", unsigned(functionscan(n, KeyModifier(m))));
        fputs("]", out);
    }
    fprintf(out, "\n];\n");
    if (fclose(out) != 0) {
        perror("page_tables");
        return 1;
    }
    std::string error;
    bool written = writeoutput(argv[1], std::string(text, size), OutputDevices::refused, error);
    free(text);
    if (!written) {
        fprintf(stderr, "page_tables: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
