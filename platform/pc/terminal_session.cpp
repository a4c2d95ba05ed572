// The terminal session: raw keyboard mode, the signal pipe, the give-back, Ctrl-Z and the size.
#include "terminal_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Session {
    bool open = false;
    bool taken = false;  // the modes below are the terminal's as found
    int infd = -1, outfd = -1;
    termios saved{};  // the modes as found, given back at the end and at Ctrl-Z
    std::string take, giveback;
    std::string out;  // bytes waiting to be sent
};

Session session;
int signalpipe[2] = {-1, -1};
// For the crash path, which may do nothing but write and set modes: the give-back and the saved
// modes, prepared in advance.
char crashrestore[256];
size_t crashrestorelength;
int crashfd = -1;
termios crashtermios;

// The signals that would end the program by default and that it can catch: each gives the
// terminal back first. The crash signals come at a point of the program's own making and are
// handled on the spot; the others wait for waitterminal.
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

// The ending signal that came, if any: a write the terminal does not take gives up on it.
volatile sig_atomic_t endingsignal = 0;

void notesignal(int sig) {
    int saved = errno;
    if (sig != SIGWINCH && sig != SIGTSTP && sig != SIGCONT) endingsignal = sig;
    unsigned char byte = uint8_t(sig);
    if (write(signalpipe[1], &byte, 1) < 0) {
        // The pipe is full: a signal is already waiting, and waitterminal will come to it.
    }
    errno = saved;
}

// CAN first: a terminal in the middle of an escape sequence that was cut off drops it, and any
// other ignores the byte.
constexpr char CancelSequence = '\x18';

void crashsignal(int sig) {
    if (crashfd >= 0) {
        // What the terminal has not taken is dropped, so the give-back cannot block behind it.
        tcflush(crashfd, TCOFLUSH);
        int flags = fcntl(crashfd, F_GETFL);
        if (flags >= 0) fcntl(crashfd, F_SETFL, flags | O_NONBLOCK);
        if (write(crashfd, crashrestore, crashrestorelength) < 0) {
        }
        if (flags >= 0) fcntl(crashfd, F_SETFL, flags);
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

void preparecrashrestore() {
    std::string restore = CancelSequence + session.giveback;
    crashrestorelength = restore.size() < sizeof crashrestore ? restore.size() : 0;
    memcpy(crashrestore, restore.data(), crashrestorelength);
    crashtermios = session.saved;
    crashfd = session.outfd;
}

void keyboardmode() {
    termios mode = session.saved;
    mode.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    mode.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    mode.c_oflag &= ~tcflag_t(ONLCR | OCRNL | ONLRET);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(session.infd, TCSADRAIN, &mode);
}

int64_t nowms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// On the way out by a signal: the output the terminal has not taken yet is dropped (the give-back
// leaves that screen anyway), and the give-back is written without blocking, for a short while at
// most, then the modes are set without waiting for the output to drain.
void givebackatonce() {
    tcflush(session.outfd, TCOFLUSH);
    int flags = fcntl(session.outfd, F_GETFL);
    if (flags >= 0) fcntl(session.outfd, F_SETFL, flags | O_NONBLOCK);
    std::string restore = CancelSequence + session.giveback;
    const int64_t until = nowms() + 250;
    for (size_t sent = 0; sent < restore.size() && nowms() < until;) {
        ssize_t n = write(session.outfd, restore.data() + sent, restore.size() - sent);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{session.outfd, POLLOUT, 0};
            poll(&p, 1, 10);
        } else {
            break;  // the terminal is gone
        }
    }
    if (flags >= 0) fcntl(session.outfd, F_SETFL, flags);
    tcsetattr(session.infd, TCSANOW, &session.saved);
    session.out.clear();
}

void giveback() {
    if (!session.taken) return;
    session.taken = false;
    if (endingsignal) {
        givebackatonce();
    } else {
        session.out += session.giveback;
        sendterminal();
        tcsetattr(session.infd, TCSADRAIN, &session.saved);
    }
    crashfd = -1;
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Ctrl-Z: the terminal goes back as it was found and the program stops; when it is continued it
// takes the terminal again.
void suspend() {
    giveback();
    signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);
    handle(SIGTSTP, notesignal, SA_RESTART);
    taketerminal();
}

// Acts on the signals noted since the last look; true when the screen must be drawn again.
bool takesignals() {
    unsigned char sig;
    bool redraw = false, stop = false;
    while (read(signalpipe[0], &sig, 1) == 1) {
        if (sig == SIGWINCH || sig == SIGCONT) {
            redraw = true;  // resized, or continued after a stop that was not ours
        } else if (sig == SIGTSTP) {
            stop = true;
        } else {
            leaveterminal(sig);
        }
    }
    if (stop) {
        suspend();
        // What came while stopped (the SIGCONT itself, a resize) is covered by the redraw.
        while (read(signalpipe[0], &sig, 1) == 1) {
            if (sig != SIGWINCH && sig != SIGCONT && sig != SIGTSTP) leaveterminal(sig);
        }
        return true;
    }
    if (redraw) keyboardmode();  // a stop by another's hand may have left other modes
    return redraw;
}

}  // namespace

bool opensession(int infd, int outfd) {
    if (signalpipe[0] < 0 && pipe2(signalpipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    session.infd = infd;
    session.outfd = outfd;
    installhandlers();
    session.open = true;
    atexit(closesession);
    return true;
}

void sessionstrings(const std::string& take, const std::string& giveback) {
    session.take = take;
    session.giveback = giveback;
    if (crashfd >= 0) preparecrashrestore();
}

void taketerminal() {
    tcgetattr(session.infd, &session.saved);
    session.taken = true;
    keyboardmode();
    preparecrashrestore();
    session.out += session.take;
}

std::string& terminalout() { return session.out; }

void sendterminal() {
    const std::string& out = session.out;
    for (size_t sent = 0; sent < out.size() && !endingsignal;) {
        ssize_t n = write(session.outfd, out.data() + sent, out.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{session.outfd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        if (n <= 0) break;  // the terminal is gone; the next read finds out
        sent += size_t(n);
    }
    session.out.clear();
}

bool terminalsize(int& cols, int& rows) {
    winsize size{};
    if (ioctl(session.outfd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return false;
    cols = size.ws_col;
    rows = size.ws_row;
    return true;
}

TerminalEvent waitterminal(int timeoutms) {
    for (;;) {
        pollfd fds[2] = {{signalpipe[0], POLLIN, 0}, {session.infd, POLLIN, 0}};
        int ready = poll(fds, 2, timeoutms);
        if (ready < 0) {
            if (errno == EINTR) continue;
            leaveterminal(SIGHUP);
        }
        if (ready == 0) return TerminalEvent::Silence;
        if (fds[0].revents & POLLIN) {
            if (takesignals()) return TerminalEvent::Redraw;
            continue;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) return TerminalEvent::Input;
    }
}

size_t readterminal(uint8_t* bytes, size_t room) {
    ssize_t n = read(session.infd, bytes, room);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    if (n <= 0) leaveterminal(SIGHUP);  // the terminal is gone
    return size_t(n);
}

void closesession() {
    if (!session.open) return;
    session.open = false;
    giveback();
}

void leaveterminal(int sig) {
    endingsignal = sig;
    closesession();
    signal(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
    _exit(128 + sig);
}
