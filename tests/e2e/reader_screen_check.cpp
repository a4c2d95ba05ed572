// Holds a pane that tmux captured (capture-pane -p -e -N) against the screen that the reader's
// core shows after the same keys, cell by cell, colours included. The expected screen comes from
// the core run on the in-memory console, so the terminal layer is checked against an independent
// account of what it should show.
//
//   reader_screen_check ROWS KEYS [ascii] < capture
//   KEYS: one letter a key: u Up, d Down, U PgUp, D PgDn, e Enter, x Esc ("-" for none)
// Exit status 0 when every cell matches, 1 with the differences on standard output otherwise.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>
#include <iterator>
#include <string>

#include "console_double.h"
#include "contents_menu.h"
#include "terminal_model.h"
#include "terminal_render.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: reader_screen_check ROWS KEYS [ascii] < capture\n");
        return 2;
    }
    int rows = atoi(argv[1]);
    std::vector<KeyCode> keys;
    for (const char* k = argv[2]; *k; ++k) {
        switch (*k) {
        case 'u': keys.push_back(KeyUp); break;
        case 'd': keys.push_back(KeyDown); break;
        case 'U': keys.push_back(KeyPgUp); break;
        case 'D': keys.push_back(KeyPgDn); break;
        case 'e': keys.push_back(KeyEnter); break;
        case 'x': keys.push_back(KeyEsc); break;
        case '-': break;
        default: fprintf(stderr, "unknown key letter %c\n", *k); return 2;
        }
    }
    resetconsole(int16_t(rows > 80 ? 80 : rows), keys);
    issueview(issue);
    if (console.shown.size() <= keys.size()) {
        printf("the reader ended before the last key\n");
        return 1;
    }
    const Screen& want = console.shown[keys.size()];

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
