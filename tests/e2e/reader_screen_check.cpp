// Holds a pane that tmux captured (capture-pane -p -e -N) against the screen that the reader's
// core shows after the same keys, cell by cell, colours included. The expected screen comes from
// the core run on the in-memory console, so the terminal layer is checked against an independent
// account of what it should show.
//
//   reader_screen_check ROWS KEYS [ascii] < capture
//   reader_screen_check ROWS KEYS dump
//   reader_screen_check ROWS KEYS render TERM
//   reader_screen_check palette
//   reader_screen_check ignored
//   KEYS: one letter a key: u Up, d Down, U PgUp, D PgDn, e Enter, x Esc ("-" for none)
// Exit status 0 when every cell matches, 1 with the differences on standard output otherwise.
// dump prints the expected screen instead, for checks of other terminals: a line a row, each
// cell as its glyph's Unicode code point, its foreground and background colour as 24-bit RGB and
// its blink bit, "%04x:%06x:%06x:%d", separated by spaces. render prints the bytes the renderer
// sends on the terminfo entry TERM (with UTF-8 glyphs), from the clear at the start through the
// screen after each key: each frame as "FRAME <length>\n" and its bytes. palette prints the VGA colour that
// the renderer sends as each of the terminal's sixteen palette colours, "#rrggbb", one a line.
// ignored prints the names of the keys that the table of keys gives nothing to do, one a line.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>
#include <iterator>
#include <string>

#include "console_double.h"
#include "contents_menu.h"
#include "terminal_caps.h"
#include "terminal_model.h"
#include "terminal_render.h"

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "palette") == 0) {
        for (int ansi = 0; ansi < 16; ++ansi) {
            for (uint8_t vga = 0; vga < 16; ++vga) {
                if (ansicolour(vga) != ansi) continue;
                Rgb c = vgargb(vga);
                printf("#%02x%02x%02x\n", c.r, c.g, c.b);
            }
        }
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "ignored") == 0) {
#define ISSUE_KEY(name, word, menu, section, label) \
    if (!*menu && !*section) printf("%s\n", #name);
        ISSUE_KEYS(ISSUE_KEY)
#undef ISSUE_KEY
        return 0;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: reader_screen_check ROWS KEYS [ascii] < capture\n");
        return 2;
    }
    int rows = atoi(argv[1]);
    std::vector<KeyCode> keys;
    char bad = 0;
    if (!keysfromletters(argv[2], keys, bad)) {
        fprintf(stderr, "unknown key letter %c\n", bad);
        return 2;
    }
    resetconsole(int16_t(rows > 80 ? 80 : rows), keys);
    issueview(issue);
    if (console.shown.size() <= keys.size()) {
        printf("the reader ended before the last key\n");
        return 1;
    }
    const Screen& want = console.shown[keys.size()];
    if (argc > 3 && strcmp(argv[3], "dump") == 0) {
        for (int r = 0; r < rows && r < 80; ++r) {
            for (int c = 0; c < 80; ++c) {
                const uint8_t* cell = &want[size_t(r * 160 + c * 2)];
                Rgb fg = vgargb(cell[1] & 15), bg = vgargb((cell[1] >> 4) & 7);
                printf("%s%04x:%02x%02x%02x:%02x%02x%02x:%d", c ? " " : "",
                       unsigned(cellglyph(cell[0], true)), fg.r, fg.g, fg.b, bg.r, bg.g, bg.b,
                       cell[1] >> 7);
            }
            printf("\n");
        }
        return 0;
    }

    if (argc > 4 && strcmp(argv[3], "render") == 0) {
        static TerminalCaps caps;
        static ShownScreen shown;
        if (!loadterminfo(argv[4])) {
            fprintf(stderr, "terminfo has no %s\n", argv[4]);
            return 2;
        }
        loadcaps(caps);
        RenderSetup setup;
        setup.depth = colourdepth(caps.colours, caps.rgb, nullptr);
        setglyphs(setup, true);
        int used = rows > 80 ? 80 : rows;
        resetscreen(shown, rows, 80, used);
        std::string out;
        clearscreen(shown, caps, setup, out);
        for (size_t i = 0; i <= keys.size(); ++i) {
            renderframe(shown, caps, setup, console.shown[i].data(), out);
            printf("FRAME %zu\n", out.size());
            fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
        return 0;
    }

    std::string capture((std::istreambuf_iterator<char>(std::cin)),
                        std::istreambuf_iterator<char>());
    // As many rows as the capture has lines, and one for its last newline; wide enough for any
    // pane (the columns past 80 are not compared).
    int lines = 0;
    for (char c : capture) lines += c == '\n';
    TerminalModel pane(lines + 1, 512, true, true, false);
    pane.lfnewline = true;
    pane.feed(capture);
    RenderSetup setup;
    setglyphs(setup, !(argc > 3 && strcmp(argv[3], "ascii") == 0));
    std::string wrong =
        comparescreen(pane, want.data(), rows > 80 ? 80 : rows, ColourDepth::Sixteen, setup.glyph);
    if (wrong.empty()) return 0;
    printf("%s", wrong.c_str());
    return 1;
}
