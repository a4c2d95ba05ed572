// The text console on a terminal: terminfo through libtinfo, our own renderer, our own keys, held
// through the PC layer's terminal session (raw mode, signals, give-back, Ctrl-Z, size).
//
// The program writes into the host's text buffer as it would into B800h; getkey shows the buffer
// (terminal_render.h sends only what changed) and then reads keys with its own decoder, which
// knows terminfo's key strings and the common forms of every key besides. A terminal too small
// for the front screen is given a short message instead, redrawn at each resize, until it is
// large enough (or Esc leaves). A resize that changes the rows the reader can use refits it: the
// reader is run afresh at the new row count (TerminalRefit) and steered, key by key from the
// state it tells before each key wait, back to where the last run was, with nothing shown until
// it is there.
#include "terminal_console.h"

#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

#include <string>

#include "reader_refit.h"
#include "terminal_caps.h"
#include "terminal_keys.h"
#include "terminal_render.h"
#include "terminal_session.h"
#include "text_clear.h"
#include "text_console.h"

namespace {

struct Console {
    bool open = false;
    bool closed = false;  // opened once and given back: initscreen's second call
    bool cursorhidden = false;
    int16_t rows = 0;      // the rows the reader uses in this run
    int16_t needed = 25;   // the rows below which the console waits for a larger terminal
    bool waiting = false;  // showing the message of a terminal too small
    bool redraw = false;   // the session asked for the whole screen again
    TerminfoKeys terminfokeys;
    TerminalCaps caps;
    RenderSetup setup;
    ShownScreen shown;
    KeyDecoder decoder;
    uint8_t pending[256];  // bytes read but not yet decoded
    int pendinghead = 0, pendingcount = 0;
    ReaderState state{};  // where the reader said it was at its last key wait
    // A refit: the fresh reader is steered to where the last one was, nothing shown meanwhile.
    bool refitting = false;
    ReaderState target{};
    long steps = 0;
};

Console console;

void say(const char* what) { fprintf(stderr, "issueview: %s\n", what); }

// What takes the terminal (the second screen, the cursor hidden once the reader hid it) and what
// gives it back: colours, cursor, the primary screen. A terminal without a second screen is left
// blank, as the program found an empty page.
void choosestrings() {
    const TerminalCaps& caps = console.caps;
    std::string take = caps.smcup;
    if (console.cursorhidden) take += caps.civis;
    std::string giveback = caps.sgr0 + caps.cnorm;
    giveback += caps.rmcup.empty() ? caps.clear : caps.rmcup;
    sessionstrings(take, giveback);
}

// Starts the screen afresh at the terminal's present size: the whole buffer is sent next time.
void freshscreen() {
    int cols = 80, rows = console.rows;
    terminalsize(cols, rows);
    resetscreen(console.shown, rows, cols, console.rows);
    clearscreen(console.shown, console.caps, console.setup, terminalout());
}

void choosestyles() {
    const TerminalCaps& caps = console.caps;
    console.setup.depth = colourdepth(caps.colours, caps.rgb, getenv("COLORTERM"));
    // Without ECMA-48's SGR the terminal gets terminfo's palette strings, which have no 24 bits.
    if (!caps.ecmasgr && console.setup.depth == ColourDepth::Direct)
        console.setup.depth = colourdepth(caps.colours, false, nullptr);
    bool unicode = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    setglyphs(console.setup, unicode);
    if (!unicode) return;
    for (int b = 0; b < 256; ++b) {
        // A glyph the locale does not know as one column wide would shift the row.
        if (wcwidth(wchar_t(cellglyph(uint8_t(b), true))) != 1) {
            console.setup.glyph[b] = std::string(1, char(cellglyph(uint8_t(b), false)));
        }
    }
}

// The next key, or 0 when none is decoded yet (a redraw is then noted in console.redraw).
KeyCode nextkey() {
    if (KeyCode key = keyqueued(console.decoder)) return key;
    while (console.pendingcount > 0) {
        uint8_t byte = console.pending[console.pendinghead];
        console.pendinghead = (console.pendinghead + 1) % int(sizeof console.pending);
        --console.pendingcount;
        if (KeyCode key = keyfeed(console.decoder, byte)) return key;
    }
    switch (waitterminal(keywaiting(console.decoder) ? KeyEscWaitMs : -1)) {
    case TerminalEvent::Silence: return keysilence(console.decoder);
    case TerminalEvent::Redraw: console.redraw = true; return 0;
    case TerminalEvent::Input: break;
    }
    uint8_t bytes[sizeof console.pending];
    size_t n = readterminal(bytes, sizeof console.pending - size_t(console.pendingcount));
    for (size_t i = 0; i < n; ++i) {
        int at = (console.pendinghead + console.pendingcount) % int(sizeof console.pending);
        console.pending[at] = bytes[i];
        ++console.pendingcount;
    }
    return 0;
}

bool largeenough(int cols, int rows) { return cols >= 80 && rows >= console.needed; }

// The terminal's rows, as a BIOS reports them, up to the 80 the buffer covers.
int16_t usablerows(int rows) { return int16_t(rows < MaxScreenRows ? rows : MaxScreenRows); }

// The message of a terminal too small, centred, in the terminal's own colours, each line cut to
// the width there is; no cursor blinks after it.
void drawwaiting() {
    int cols = 80, rows = 25;
    terminalsize(cols, rows);
    char lines[3][80];
    snprintf(lines[0], sizeof lines[0], "issueview needs 80 x %d", int(console.needed));
    snprintf(lines[1], sizeof lines[1], "this terminal is %d x %d", cols, rows);
    snprintf(lines[2], sizeof lines[2], "Esc to leave");
    const TerminalCaps& caps = console.caps;
    std::string& out = terminalout();
    out += caps.sgr0 + caps.clear + caps.civis;
    int top = rows > 3 ? (rows - 3) / 2 : 0;
    for (int i = 0; i < 3 && top + i < rows && top + i < CapsMaxRows; ++i) {
        int length = int(strlen(lines[i]));
        if (length > cols) length = cols;
        int left = (cols - length) / 2;
        if (left >= CapsMaxColumns) left = CapsMaxColumns - 1;
        out += caps.cup[top + i][left];
        out.append(lines[i], size_t(length));
    }
}

// Waits, the message on screen, until the terminal is large enough, drawing it again at each
// resize; Esc leaves with status 1. Other keys pressed meanwhile are dropped.
void waitforsize() {
    console.waiting = true;
    drawwaiting();
    sendterminal();
    for (;;) {
        int cols = 0, rows = 0;
        if (terminalsize(cols, rows) && largeenough(cols, rows)) break;
        if (nextkey() == KeyEsc) {
            closeconsole();
            exit(1);
        }
        if (console.redraw) {
            console.redraw = false;
            drawwaiting();
            sendterminal();
        }
    }
    console.waiting = false;
}

// After a resize or a stop: a terminal too small waits with the message; one whose usable rows
// have changed refits the reader (a fresh run at the new count, steered back to the same place);
// otherwise the whole screen is drawn again at the new size.
void refit() {
    int cols = 0, rows = 0;
    if (terminalsize(cols, rows) && !largeenough(cols, rows)) {
        waitforsize();
        terminalsize(cols, rows);
    }
    if (rows > 0 && usablerows(rows) != console.rows) {
        console.rows = usablerows(rows);
        console.refitting = true;
        console.target = console.state;
        console.steps = 0;
        throw TerminalRefit{};
    }
    if (console.cursorhidden) terminalout() += console.caps.civis;
    freshscreen();
    presentscreen();
}

}  // namespace

void needrows(int16_t rows) { console.needed = rows; }

int16_t openconsole(int infd, int outfd) {
    char found[160];
    if (!isatty(infd) || !isatty(outfd)) {
        snprintf(found, sizeof found,
                 "needs a terminal of at least 80 columns and %d rows, but standard %s is not a "
                 "terminal",
                 int(console.needed), !isatty(infd) ? "input" : "output");
        say(found);
        return -1;
    }
    // Open before anything is taken: a refusal below leaves the terminal untouched.
    if (!opensession(infd, outfd)) {
        say("cannot set up its signal pipe");
        return -1;
    }
    int cols, rows;
    if (!terminalsize(cols, rows)) {
        snprintf(found, sizeof found,
                 "needs a terminal of at least 80 columns and %d rows, but cannot tell this "
                 "terminal's size",
                 int(console.needed));
        say(found);
        return -1;
    }
    const char* term = getenv("TERM");
    if (!loadterminal(outfd)) {
        snprintf(found, sizeof found,
                 "needs a terminal that can move its cursor, and TERM=%s is not known as one",
                 term ? term : "(unset)");
        say(found);
        return -1;
    }
    loadcaps(console.caps);
    if (console.caps.cup[0][0].empty()) {
        snprintf(found, sizeof found,
                 "needs a terminal that can move its cursor, and TERM=%s is not known as one",
                 term ? term : "(unset)");
        say(found);
        return -1;
    }
    loadkeystrings(console.terminfokeys);
    console.decoder.terminfo = &console.terminfokeys;

    setlocale(LC_CTYPE, "");
    choosestyles();
    choosestrings();
    console.rows = console.needed;
    console.open = true;
    atexit(closeconsole);
    taketerminal();
    if (!largeenough(cols, rows)) {
        freshscreen();
        waitforsize();
        terminalsize(cols, rows);
    }
    console.rows = usablerows(rows);
    freshscreen();
    sendterminal();
    return console.rows;
}

void presentscreen() {
    if (!console.open) return;
    if (console.waiting) {
        drawwaiting();
        sendterminal();
        return;
    }
    renderframe(console.shown, console.caps, console.setup, textbuffer, terminalout());
    sendterminal();
}

void closeconsole() {
    if (!console.open) return;
    console.open = false;
    console.closed = true;
    closesession();
}

// ---- The platform services of text_console.h --------------------------------------------------

int16_t initscreen() {
    cleartext(textbuffer, ScreenBytes);
    // A fresh run after a refit: the terminal stays as it is.
    if (console.refitting) return console.rows;
    if (console.open) {  // the reader's last act: give the terminal back
        closeconsole();
        return console.rows;
    }
    if (console.closed) return console.rows;
    int16_t rows = openconsole(STDIN_FILENO, STDOUT_FILENO);
    if (rows < 0) exit(1);
    return rows;
}

void hidecursor() {
    if (!console.open || console.cursorhidden) return;
    console.cursorhidden = true;
    choosestrings();
    terminalout() += console.caps.civis;
}

void tellstate(const ReaderState& state) { console.state = state; }

KeyCode getkey() {
    if (console.refitting) {
        // However far the place, a run of this many keys gets there: more is a fault, not a walk.
        KeyCode key = ++console.steps < MaxRefitKeys
                          ? keytowards(console.state, console.target, console.rows)
                          : 0;
        if (key) return key;
        console.refitting = false;  // there: the fresh run is shown whole
        freshscreen();
    }
    presentscreen();
    for (;;) {
        KeyCode key = nextkey();
        if (console.redraw) {
            console.redraw = false;
            refit();
        }
        if (key) return key;
    }
}
