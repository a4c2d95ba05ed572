// The text console on a terminal: terminfo through libtinfo, our own renderer, our own keys.
//
// The program writes into the host's text buffer as it would into B800h; getkey shows the buffer
// (terminal_render.h sends only what changed) and then reads keys with its own decoder, which
// knows terminfo's key strings and the common forms of every key besides. A terminal too small
// for the front screen is given a short message instead, redrawn at each resize, until it is
// large enough (or Esc leaves). Signals only write a byte to a pipe, and getkey acts on it in
// normal context: Ctrl-Z gives the terminal back and stops, SIGCONT takes it again and redraws,
// a resize redraws, and every signal that would end the program restores the terminal first and
// then ends it by that same signal. An ending signal also cuts short a write that the terminal is
// not taking (it is not restarted), and the restore then writes only what the terminal takes at
// once. Crash signals cannot wait: they write a prepared restore string and die at once.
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

#include <string>

#include "terminal_caps.h"
#include "terminal_keys.h"
#include "terminal_render.h"
#include "text_console.h"

namespace {

struct Console {
    bool open = false;
    bool closed = false;  // opened once and given back: initscreen's second call
    bool cursorhidden = false;
    int infd = -1, outfd = -1;
    termios saved{};       // the modes as found, given back at the end and at Ctrl-Z
    int16_t rows = 0;      // the rows the reader uses, fixed at the start
    int16_t needed = 25;   // the rows below which the console waits for a larger terminal
    bool waiting = false;  // showing the message of a terminal too small
    TerminfoKeys terminfokeys;
    TerminalCaps caps;
    RenderSetup setup;
    ShownScreen shown;
    std::string out;  // bytes waiting to be sent
    KeyDecoder decoder;
    uint8_t pending[256];  // bytes read but not yet decoded
    int pendinghead = 0, pendingcount = 0;
    ReaderState state{};  // where the reader said it was at its last key wait
};

Console console;
int signalpipe[2] = {-1, -1};
// For the crash path, which may do nothing but write and set modes: the restore sequence and the
// saved modes, prepared in advance.
char crashrestore[256];
size_t crashrestorelength;
int crashfd = -1;
termios crashtermios;

// The signals that would end the program by default and that it can catch: each gives the
// terminal back first. The crash signals come at a point of the program's own making and are
// handled on the spot; the others wait for getkey.
const int crashsignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
const int endingsignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM,
    SIGTERM,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

void say(const char* what) { fprintf(stderr, "issueview: %s\n", what); }

// The ending signal that came, if any: a write the terminal does not take gives up on it.
volatile sig_atomic_t endingsignal = 0;

void notesignal(int sig) {
    int saved = errno;
    if (sig != SIGWINCH && sig != SIGTSTP && sig != SIGCONT) endingsignal = sig;
    unsigned char byte = uint8_t(sig);
    if (write(signalpipe[1], &byte, 1) < 0) {
        // The pipe is full: a signal is already waiting, and getkey will come to it.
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

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

void installhandlers() {
    // Without SA_RESTART: a write blocked on a terminal that does not read returns at once.
    for (int sig : endingsignals) handle(sig, notesignal, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle(sig, notesignal, 0);
    for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) handle(sig, notesignal, SA_RESTART);
    for (int sig : crashsignals) handle(sig, crashsignal, SA_RESETHAND | SA_NODEFER);
}

// Sends what is waiting, all of it: a terminal that is slow to read is waited for, until an
// ending signal comes (getkey then acts on it).
void flush() {
    const std::string& out = console.out;
    for (size_t sent = 0; sent < out.size() && !endingsignal;) {
        ssize_t n = write(console.outfd, out.data() + sent, out.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{console.outfd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        if (n <= 0) break;  // the terminal is gone; getkey will find out
        sent += size_t(n);
    }
    console.out.clear();
}

// What gives the terminal back: colours, cursor, the primary screen. A terminal without a second
// screen is left blank, as the program found an empty page.
std::string restoresequence() {
    const TerminalCaps& caps = console.caps;
    std::string restore = caps.sgr0 + caps.cnorm;
    restore += caps.rmcup.empty() ? caps.clear : caps.rmcup;
    return restore;
}

void preparecrashrestore() {
    std::string restore = restoresequence();
    crashrestorelength = restore.size() < sizeof crashrestore ? restore.size() : 0;
    memcpy(crashrestore, restore.data(), crashrestorelength);
    crashtermios = console.saved;
    crashfd = console.outfd;
}

// The keyboard as the PC has it: bytes as they come, no echo, no line editing, no flow control;
// the interrupt and suspend keys stay signals, as a terminal user expects. On output, LF stays a
// line feed (the renderer counts on it to move down one row and keep the column).
void keyboardmode() {
    termios mode = console.saved;
    mode.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    mode.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    mode.c_oflag &= ~tcflag_t(ONLCR | OCRNL | ONLRET);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(console.infd, TCSADRAIN, &mode);
}

bool terminalsize(int fd, int& cols, int& rows) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    cols = size.ws_col;
    rows = size.ws_row;
    return true;
}

// Starts the screen afresh at the terminal's present size: the whole buffer is sent next time.
void freshscreen() {
    int cols = 80, rows = console.rows;
    terminalsize(console.outfd, cols, rows);
    resetscreen(console.shown, rows, cols, console.rows);
    clearscreen(console.shown, console.caps, console.setup, console.out);
}

// Takes the terminal: its modes as found are kept for giving back.
void taketerminal() {
    tcgetattr(console.infd, &console.saved);
    keyboardmode();
    preparecrashrestore();
    console.out += console.caps.smcup;
    if (console.cursorhidden) console.out += console.caps.civis;
    freshscreen();
}

void giveback() {
    if (endingsignal) {
        // On the way out by a signal: what the terminal takes at once, the modes without waiting
        // for the output to drain.
        int flags = fcntl(console.outfd, F_GETFL);
        if (flags >= 0) fcntl(console.outfd, F_SETFL, flags | O_NONBLOCK);
        std::string restore = restoresequence();
        if (write(console.outfd, restore.data(), restore.size()) < 0) {
            // Not taken: the terminal is not reading, and the modes below matter more.
        }
        if (flags >= 0) fcntl(console.outfd, F_SETFL, flags);
        tcsetattr(console.infd, TCSANOW, &console.saved);
        console.out.clear();
    } else {
        console.out += restoresequence();
        flush();
        tcsetattr(console.infd, TCSADRAIN, &console.saved);
    }
    crashfd = -1;
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void leave(int sig) {
    endingsignal = sig;
    closeconsole();
    signal(sig, SIG_DFL);
    unblock(sig);
    raise(sig);  // the caller sees the signal; a shell reports 128 + its number (130 for Ctrl-C)
    _exit(128 + sig);
}

// Ctrl-Z: the terminal goes back as it was found, the program stops; when it is continued it
// takes the terminal again and draws the whole screen.
void suspend() {
    giveback();
    signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);
    handle(SIGTSTP, notesignal, SA_RESTART);
    taketerminal();
    presentscreen();
}

void blankbuffer() {
    for (uint16_t i = 0; i < ScreenBytes; i += 2) {
        textbuffer[i] = ' ';
        textbuffer[i + 1] = AttrBody;
    }
}

// Acts on the signals noted since the last look.
void takesignals() {
    unsigned char sig;
    bool redraw = false, stop = false;
    while (read(signalpipe[0], &sig, 1) == 1) {
        if (sig == SIGWINCH || sig == SIGCONT) {
            redraw = true;  // resized, or continued after a stop that was not ours
        } else if (sig == SIGTSTP) {
            stop = true;
        } else {
            leave(sig);
        }
    }
    if (stop) {
        suspend();
        // What came while stopped (the SIGCONT itself, a resize) is drawn already.
        while (read(signalpipe[0], &sig, 1) == 1) {
            if (sig != SIGWINCH && sig != SIGCONT && sig != SIGTSTP) leave(sig);
        }
        return;
    }
    if (redraw) {
        if (console.cursorhidden) console.out += console.caps.civis;
        keyboardmode();
        freshscreen();
        presentscreen();
    }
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

// The next key, or 0 after a resize or a signal that redrew the screen.
KeyCode nextkey() {
    if (KeyCode key = keyqueued(console.decoder)) return key;
    while (console.pendingcount > 0) {
        uint8_t byte = console.pending[console.pendinghead];
        console.pendinghead = (console.pendinghead + 1) % int(sizeof console.pending);
        --console.pendingcount;
        if (KeyCode key = keyfeed(console.decoder, byte)) return key;
    }
    pollfd fds[2] = {{signalpipe[0], POLLIN, 0}, {console.infd, POLLIN, 0}};
    int ready = poll(fds, 2, keywaiting(console.decoder) ? KeyEscWaitMs : -1);
    if (ready < 0) {
        if (errno == EINTR) return 0;
        leave(SIGHUP);
    }
    if (ready == 0) return keysilence(console.decoder);
    if (fds[0].revents & POLLIN) {
        takesignals();
        return 0;
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        uint8_t bytes[sizeof console.pending];
        size_t room = sizeof console.pending - size_t(console.pendingcount);
        ssize_t n = read(console.infd, bytes, room);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
        if (n <= 0) leave(SIGHUP);  // the terminal is gone
        for (ssize_t i = 0; i < n; ++i) {
            int at = (console.pendinghead + console.pendingcount) % int(sizeof console.pending);
            console.pending[at] = bytes[i];
            ++console.pendingcount;
        }
    }
    return 0;
}

bool largeenough(int cols, int rows) { return cols >= 80 && rows >= console.needed; }

// The message of a terminal too small, centred, in the terminal's own colours, each line cut to
// the width there is; no cursor blinks after it.
void drawwaiting() {
    int cols = 80, rows = 25;
    terminalsize(console.outfd, cols, rows);
    char lines[3][80];
    snprintf(lines[0], sizeof lines[0], "issueview needs 80 x %d", int(console.needed));
    snprintf(lines[1], sizeof lines[1], "this terminal is %d x %d", cols, rows);
    snprintf(lines[2], sizeof lines[2], "Esc to leave");
    const TerminalCaps& caps = console.caps;
    console.out += caps.sgr0 + caps.clear + caps.civis;
    int top = rows > 3 ? (rows - 3) / 2 : 0;
    for (int i = 0; i < 3 && top + i < rows && top + i < CapsMaxRows; ++i) {
        int length = int(strlen(lines[i]));
        if (length > cols) length = cols;
        int left = (cols - length) / 2;
        if (left >= CapsMaxColumns) left = CapsMaxColumns - 1;
        console.out += caps.cup[top + i][left];
        console.out.append(lines[i], size_t(length));
    }
}

// Waits, the message on screen, until the terminal is large enough; Esc leaves with status 1.
// A resize draws the message again (takesignals).
void waitforsize() {
    console.waiting = true;
    drawwaiting();
    flush();
    for (;;) {
        int cols = 0, rows = 0;
        if (terminalsize(console.outfd, cols, rows) && largeenough(cols, rows)) break;
        if (nextkey() == KeyEsc) {
            closeconsole();
            exit(1);
        }
    }
    console.waiting = false;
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
    int cols, rows;
    if (!terminalsize(outfd, cols, rows)) {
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
    if (signalpipe[0] < 0 && pipe2(signalpipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        say("cannot set up its signal pipe");
        return -1;
    }

    setlocale(LC_CTYPE, "");
    choosestyles();
    console.infd = infd;
    console.outfd = outfd;
    console.rows = console.needed;
    installhandlers();
    console.open = true;
    atexit(closeconsole);
    // The terminal's rows, as a BIOS reports them, up to the 80 the buffer covers.
    auto userows = [&] { console.rows = int16_t(rows < MaxScreenRows ? rows : MaxScreenRows); };
    if (largeenough(cols, rows)) {
        userows();
        taketerminal();
    } else {
        taketerminal();
        waitforsize();
        terminalsize(outfd, cols, rows);
        userows();
        freshscreen();
    }
    flush();
    return console.rows;
}

void presentscreen() {
    if (!console.open) return;
    if (console.waiting) {
        drawwaiting();
        flush();
        return;
    }
    renderframe(console.shown, console.caps, console.setup, textbuffer, console.out);
    flush();
}

void closeconsole() {
    if (!console.open) return;
    console.open = false;
    console.closed = true;
    giveback();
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
    if (!console.open) return;
    console.cursorhidden = true;
    console.out += console.caps.civis;
}

void tellstate(const ReaderState& state) { console.state = state; }

KeyCode getkey() {
    presentscreen();
    for (;;) {
        if (KeyCode key = nextkey()) return key;
    }
}
