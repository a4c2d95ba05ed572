// The text console on a terminal, through ncursesw.
//
// The program writes into the host's text buffer as it would into B800h; getkey shows the buffer
// (curses sends only what changed, scrolling where rows moved) and then reads keys itself, with
// its own decoder, so that every common form of the six keys is understood whatever terminfo
// says. Signals only write a byte to a pipe; getkey acts on it in normal context. Crash signals
// cannot wait: they write a prepared restore string and die by the same signal.
#include "terminal_console.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <curses.h>
#include <term.h>

#include <string>

#include "terminal_cells.h"
#include "terminal_keys.h"
#include "text_console.h"

namespace {

struct Console {
    bool open = false;
    bool closed = false;  // opened once and given back: initscreen's second call
    int infd = -1, outfd = -1;
    SCREEN* screen = nullptr;
    termios saved{};
    ColourDepth depth = ColourDepth::None;
    bool filtered = false;  // curses writes into a pipe, and the filter sends it on
    int outputpipe[2] = {-1, -1};
    SgrFilter filter;
    int16_t rows = 0;
    wchar_t glyph[256];
    attr_t attrs[256];
    short pair[256];
    bool hidden[256];
    KeyDecoder decoder;
    uint8_t pending[256];  // bytes read but not yet decoded
    int pendinghead = 0, pendingcount = 0;
};

Console console;
int signalpipe[2] = {-1, -1};
// For the crash path, which may not call curses: the restore sequence and the saved modes.
char crashrestore[256];
size_t crashrestorelength;
int crashfd = -1;
termios crashtermios;

void say(const char* what) {
    fprintf(stderr, "issueview: %s\n", what);
}

void notesignal(int sig) {
    int saved = errno;
    unsigned char byte = uint8_t(sig);
    if (write(signalpipe[1], &byte, 1) < 0) {
        // The pipe is full: a signal of the same kind is already waiting.
    }
    errno = saved;
}

void crashsignal(int sig) {
    if (crashfd >= 0) {
        if (write(crashfd, crashrestore, crashrestorelength) < 0) {
        }
        tcsetattr(crashfd, TCSANOW, &crashtermios);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void installhandlers() {
    struct sigaction action {};
    action.sa_handler = notesignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaction(sig, &action, nullptr);
    action.sa_handler = crashsignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
}

// A terminfo string as the terminal wants it, without the padding that tputs would spend.
void appendcap(std::string& out, const char* name) {
    const char* cap = tigetstr(name);
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return;
    for (const char* p = cap; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

void preparecrashrestore(int fd) {
    std::string restore;
    for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) appendcap(restore, name);
    crashrestorelength = restore.size() < sizeof crashrestore ? restore.size() : 0;
    memcpy(crashrestore, restore.data(), crashrestorelength);
    crashtermios = console.saved;
    crashfd = fd;
}

// curses' output goes through a pipe to the SGR filter (terminal_cells.h), which cuts its
// colour changes to what differs and rewrites colours for direct colour. An update of the whole
// screen is well under the pipe's megabyte, so curses never waits on it.
bool openoutputpipe() {
    if (pipe2(console.outputpipe, O_CLOEXEC) != 0) return false;
    console.filtered = fcntl(console.outputpipe[0], F_SETFL, O_NONBLOCK) == 0 &&
                       fcntl(console.outputpipe[1], F_SETPIPE_SZ, 1 << 20) >= (1 << 20);
    if (!console.filtered) {  // curses writes to the terminal itself, unfiltered
        close(console.outputpipe[0]);
        close(console.outputpipe[1]);
    }
    return console.filtered;
}

// Sends on what curses wrote into the pipe; last: also what the filter holds back.
void forwardoutput(bool last = false) {
    if (!console.filtered) return;
    char chunk[65536];
    std::string out;
    for (;;) {
        ssize_t n = read(console.outputpipe[0], chunk, sizeof chunk);
        if (n <= 0) break;
        sgrfilter(console.filter, chunk, size_t(n), out);
    }
    if (last) sgrflush(console.filter, out);
    for (size_t sent = 0; sent < out.size();) {
        ssize_t n = write(console.outfd, out.data() + sent, out.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += size_t(n);
    }
}

void buildtables() {
    bool unicode = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int b = 0; b < 256; ++b) {
        char32_t g = cellglyph(uint8_t(b), unicode);
        // A glyph the locale does not know as one column wide would shift the row.
        if (unicode && wcwidth(wchar_t(g)) != 1) g = cellglyph(uint8_t(b), false);
        console.glyph[b] = wchar_t(g);
        CellStyle style = cellstyle(uint8_t(b), console.depth);
        console.pair[b] = style.pair;
        console.hidden[b] = style.hidden;
        console.attrs[b] = (style.bold ? A_BOLD : 0) | (style.reverse ? A_REVERSE : 0) |
                           (style.blink ? A_BLINK : 0);
    }
}

void setupcolours() {
    if (!has_colors()) return;
    int colours = tigetnum("colors");
    int pairs = tigetnum("pairs");
    bool rgb = tigetflag("RGB") > 0;
    console.depth = colourdepth(colours, pairs, rgb, getenv("COLORTERM"));
    if (console.depth == ColourDepth::Direct && !rgb) {
        // curses cannot send 24-bit colour without terminfo's RGB: it works in sixteen colours,
        // and the filter rewrites them on the way to the terminal.
        console.filter.direct = console.filtered;
        console.depth = console.filtered ? ColourDepth::Sixteen
                                         : colourdepth(colours, pairs, false, nullptr);
    }
    start_color();
    if (console.depth == ColourDepth::None) return;
    for (short p = 1; p < pairsneeded(console.depth); ++p) {
        int fg, bg;
        paircolours(p, console.depth, fg, bg);
        init_extended_pair(p, fg, bg);
    }
}

// The keyboard as the PC has it: bytes as they come, no echo, no line editing, no flow
// control; the interrupt key stays a signal, as a terminal user expects.
void keyboardmode() {
    termios mode = console.saved;
    mode.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    mode.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(console.infd, TCSANOW, &mode);
}

bool terminalsize(int fd, int& cols, int& rows) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    cols = size.ws_col;
    rows = size.ws_row;
    return true;
}

void resized() {
    int cols, rows;
    if (!terminalsize(console.outfd, cols, rows)) return;
    resizeterm(rows, cols);
    werase(stdscr);
    clearok(curscr, TRUE);  // what the terminal kept of the old screen is not to be trusted
}

void leave(int sig) {
    closeconsole();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);  // the caller sees the signal; a shell reports 128 + its number (130 for Ctrl-C)
    _exit(128 + sig);
}

void blankbuffer() {
    for (uint16_t i = 0; i < ScreenBytes; i += 2) {
        textbuffer[i] = ' ';
        textbuffer[i + 1] = AttrBody;
    }
}

}  // namespace

int16_t openconsole(int infd, int outfd) {
    char found[160];
    if (!isatty(infd) || !isatty(outfd)) {
        snprintf(found, sizeof found,
                 "needs a terminal of at least 80 columns and 25 rows, but standard %s is not a "
                 "terminal",
                 !isatty(infd) ? "input" : "output");
        say(found);
        return -1;
    }
    int cols, rows;
    if (!terminalsize(outfd, cols, rows)) {
        say("needs a terminal of at least 80 columns and 25 rows, but cannot tell this "
            "terminal's size");
        return -1;
    }
    if (cols < 80 || rows < 25) {
        snprintf(found, sizeof found,
                 "needs a terminal of at least 80 columns and 25 rows; this one has %d columns "
                 "and %d rows",
                 cols, rows);
        say(found);
        return -1;
    }
    int error = 0;
    const char* term = getenv("TERM");
    if (setupterm(nullptr, outfd, &error) != OK || tigetstr("cup") == nullptr ||
        tigetstr("cup") == reinterpret_cast<char*>(-1)) {
        snprintf(found, sizeof found,
                 "needs a terminal that can move its cursor, and TERM=%s is not known as one",
                 term ? term : "(unset)");
        say(found);
        return -1;
    }
    del_curterm(cur_term);

    setlocale(LC_CTYPE, "");
    console.infd = infd;
    console.outfd = outfd;
    tcgetattr(infd, &console.saved);
    if (signalpipe[0] < 0 && pipe2(signalpipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        say("cannot set up its signal pipe");
        return -1;
    }
    installhandlers();  // before curses, which then leaves these signals to us

    setupterm(nullptr, outfd, &error);
    preparecrashrestore(outfd);
    del_curterm(cur_term);

    FILE* in = fdopen(dup(infd), "r");
    FILE* out = fdopen(dup(outfd), "w");
    console.screen = newterm(nullptr, out, in);
    if (console.screen == nullptr) {
        say("cannot set up the terminal");
        return -1;
    }
    set_term(console.screen);
    if (openoutputpipe()) {
        // From here curses writes into the pipe; it still knows the terminal's size from us.
        dup2(console.outputpipe[1], fileno(out));
        resizeterm(rows, cols);
    }
    setupcolours();
    keyboardmode();
    def_prog_mode();
    noecho();
    nonl();
    typeahead(-1);  // curses never reads the keyboard: never cut an update short for a key
    leaveok(stdscr, TRUE);
    idlok(stdscr, TRUE);  // let curses scroll the page instead of sending it again
    scrollok(stdscr, FALSE);
    buildtables();
    console.open = true;
    atexit(closeconsole);
    console.rows = int16_t(rows < MaxScreenRows ? rows : MaxScreenRows);
    return console.rows;
}

void presentscreen() {
    if (!console.open) return;
    int rows = console.rows < LINES ? console.rows : LINES;
    int cols = COLS < 80 ? COLS : 80;
    cchar_t line[80];
    for (int r = 0; r < rows; ++r) {
        const uint8_t* cells = textbuffer + r * RowBytes;
        for (int c = 0; c < cols; ++c) {
            uint8_t ch = cells[2 * c], at = cells[2 * c + 1];
            wchar_t text[2] = {console.hidden[at] ? L' ' : console.glyph[ch], 0};
            int pair = console.pair[at];
            setcchar(&line[c], text, console.attrs[at], 0, &pair);
        }
        mvwadd_wchnstr(stdscr, r, 0, line, cols);
    }
    wnoutrefresh(stdscr);
    doupdate();
    forwardoutput();
}

void closeconsole() {
    if (!console.open) return;
    console.open = false;
    console.closed = true;
    curs_set(1);
    endwin();
    forwardoutput(true);
    tcsetattr(console.infd, TCSADRAIN, &console.saved);
    crashfd = -1;
}

// ---- The platform services of text_console.h --------------------------------------------------

int16_t initscreen() {
    blankbuffer();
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
    if (console.open) curs_set(0);
}

KeyCode getkey() {
    presentscreen();
    for (;;) {
        while (console.pendingcount > 0) {
            uint8_t byte = console.pending[console.pendinghead];
            console.pendinghead = (console.pendinghead + 1) % int(sizeof console.pending);
            --console.pendingcount;
            if (KeyCode key = keyfeed(console.decoder, byte)) return key;
        }
        pollfd fds[2] = {{signalpipe[0], POLLIN, 0}, {console.infd, POLLIN, 0}};
        int ready = poll(fds, 2, keywaiting(console.decoder) ? KeyEscWaitMs : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            leave(SIGHUP);
        }
        if (ready == 0) {
            if (KeyCode key = keysilence(console.decoder)) return key;
            continue;
        }
        if (fds[0].revents & POLLIN) {
            unsigned char sig;
            bool redraw = false;
            while (read(signalpipe[0], &sig, 1) == 1) {
                if (sig == SIGWINCH) {
                    redraw = true;
                } else {
                    leave(sig);
                }
            }
            if (redraw) {
                resized();
                presentscreen();
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            uint8_t bytes[sizeof console.pending];
            ssize_t n = read(console.infd, bytes, sizeof bytes);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) leave(SIGHUP);  // the terminal is gone
            for (ssize_t i = 0; i < n; ++i) {
                int at = (console.pendinghead + console.pendingcount) % int(sizeof console.pending);
                console.pending[at] = bytes[i];
                ++console.pendingcount;
            }
        }
    }
}
