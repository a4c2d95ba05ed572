// Reader benchmarks: drawing in memory, and what the terminal console sends per key.
//
// The byte counts run the console's real output path (curses on a pseudo-terminal of 80 x 25,
// TERM=xterm-256color, UTF-8) and count every byte written to the terminal, walking the whole
// issue (979 rows) one row (Down) or one page of 25 rows (PgDn) at a time. The pager to beat:
// bench/pager-bytes.sh walks the same rows, as UTF-8 text with the same colours in SGR, in
// `less -R` on the same terminal, and measured per key (less pages 24 rows at 80 x 25):
//
//                         Down    PgDn        PgDn at 80 x 26 (25 rows a page)
//   less -R, colour       79.7    1,725       1,801
//   less, plain text      78.3    1,690       1,765
//   this console          67.1    1,714       (BM_BytesPerDown, BM_BytesPerPgDn)
//   ... on xterm-mono     72.2    1,726       (BM_BytesPerDownMono, BM_BytesPerPgDnMono)
//
// What remains above the text itself is mostly curses' cursor motion: ncurses never takes LF as
// cursor-down (it may be mapped to CR LF), so the next row is reached by an absolute move.
#include <benchmark/benchmark.h>

#include <atomic>
#include <stdio.h>
#include <string.h>
#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "contents_menu.h"
#include "terminal_cells.h"
#include "terminal_console.h"
#include "text_console.h"

namespace {

dev_t countedtty = 0;  // the pseudo-terminal, whichever descriptor of it curses writes to
std::atomic<long> sent{0};

bool counted(int fd) {
    struct stat info;
    return countedtty != 0 && fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) &&
           info.st_rdev == countedtty;
}

}  // namespace

// Every write of the process goes through here, curses' included: count the terminal's share.
extern "C" ssize_t write(int fd, const void* data, size_t bytes) {
    long n = syscall(SYS_write, fd, data, bytes);
    if (n > 0 && counted(fd)) sent += n;
    return n;
}

namespace {

void drawfront() {
    for (int16_t i = 0; i < issue.headerrows; ++i) putline(int16_t(1 + i), issue.FrontBlock[i]);
    setrowattr(0, AttrBar);
    setrowattr(int16_t(issue.headerrows + 1), AttrBar);
    int16_t m = int16_t(issue.headerrows + 2);
    for (int16_t j = 0; j < issue.menuentries; ++j)
        putline(int16_t(m + j), issue.FrontBlock[MenuAreaRow + j]);
    setrowattr(int16_t(m + issue.menuentries), AttrBar);
    setrowattr(m, AttrHighlight);
}

// A page as the viewer draws it: one block copy (the benchmarks stay clear of the black rows).
void drawpage(int16_t top) {
    copyimage(issue.IssueImage, uint32_t(top) * RowBytes, 0, uint16_t(screenrows * RowBytes));
}

void BM_DrawFrontScreen(benchmark::State& state) {
    for (auto _ : state) {
        drawfront();
        benchmark::DoNotOptimize(textbuffer[0]);
    }
}
BENCHMARK(BM_DrawFrontScreen);

void BM_DrawPage(benchmark::State& state) {
    screenrows = 25;
    int16_t top = 0;
    for (auto _ : state) {
        drawpage(top);
        benchmark::DoNotOptimize(textbuffer[0]);
        top = int16_t((top + 1) % (issue.rowcount - screenrows));
    }
}
BENCHMARK(BM_DrawPage);

// The console on a pseudo-terminal, its output read away (and thrown away) by a thread.
struct Terminal {
    int master = -1, slave = -1;
    std::thread drain;
    std::atomic<bool> stop{false};

    bool open(const char* term) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
        slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        ioctl(slave, TIOCSWINSZ, &size);
        drain = std::thread([this] {
            char buffer[65536];
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
            }
        });
        setenv("TERM", term, 1);
        unsetenv("COLORTERM");
        setlocale(LC_ALL, "C.UTF-8");
        struct stat info;
        if (fstat(slave, &info) == 0) countedtty = info.st_rdev;
        screenrows = openconsole(slave, slave);
        return screenrows == 25;
    }
    ~Terminal() {
        closeconsole();
        countedtty = 0;
        stop = true;
        if (drain.joinable()) drain.join();
    }
};

// Walks the whole issue by steps of step rows and reports the bytes sent per step.
void walk(benchmark::State& state, int16_t step, const char* term) {
    Terminal terminal;
    if (!terminal.open(term)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    long steps = 0;
    long bytes = 0;
    for (auto _ : state) {
        drawpage(0);
        presentscreen();
        for (int16_t top = step; top + screenrows <= issue.rowcount; top = int16_t(top + step)) {
            long before = sent;
            drawpage(top);
            presentscreen();
            bytes += sent - before;
            ++steps;
        }
    }
    state.counters["bytes_per_key"] = benchmark::Counter(double(bytes) / double(steps ? steps : 1));
}

void BM_BytesPerDown(benchmark::State& state) { walk(state, 1, "xterm-256color"); }
BENCHMARK(BM_BytesPerDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BytesPerPgDn(benchmark::State& state) { walk(state, 25, "xterm-256color"); }
BENCHMARK(BM_BytesPerPgDn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Without colour: emphasis is bold, the body plain.
void BM_BytesPerDownMono(benchmark::State& state) { walk(state, 1, "xterm-mono"); }
BENCHMARK(BM_BytesPerDownMono)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BytesPerPgDnMono(benchmark::State& state) { walk(state, 25, "xterm-mono"); }
BENCHMARK(BM_BytesPerPgDnMono)->Iterations(1)->Unit(benchmark::kMillisecond);

// The issue's rows as a pager reads them (bench/pager-bytes.sh): one line per row, each glyph in
// UTF-8, trailing blanks dropped; with colour, each run of an attribute other than the body's
// between an SGR of its colours and a reset, as coloured text usually comes.
void appendutf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string sgrof(uint8_t attribute) {
    int fg = ansicolour(attribute & 0x0F), bg = ansicolour(attribute >> 4 & 0x07);
    std::string sgr = "\x1b[" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
    if (bg != 0) sgr += ";" + std::to_string(40 + bg);
    return sgr + "m";
}

void writeissuetext(bool colour) {
    std::string out;
    for (int16_t r = 0; r < issue.rowcount; ++r) {
        const uint8_t* cells = issue.IssueImage + uint32_t(r) * RowBytes;
        int end = 80;
        while (end > 0 && (cells[2 * end - 2] == ' ' || cells[2 * end - 2] == 0) &&
               (cells[2 * end - 1] & 0x70) == 0)
            --end;
        uint8_t shown = AttrBody;
        for (int c = 0; c < end; ++c) {
            uint8_t ch = cells[2 * c], at = cells[2 * c + 1];
            bool blank = ch == ' ' || ch == 0 || (at & 0x0F) == (at >> 4 & 0x07);
            if (colour && at != shown && !(blank && (at & 0x70) == (shown & 0x70))) {
                out += at == AttrBody ? "\x1b[m" : sgrof(at);
                shown = at;
            }
            appendutf8(out, blank ? U' ' : cellglyph(ch, true));
        }
        if (colour && shown != AttrBody) out += "\x1b[m";
        out += '\n';
    }
    fwrite(out.data(), 1, out.size(), stdout);
}

// Everything the program has written until it has been quiet for ms milliseconds.
long quietread(int master, int ms) {
    long total = 0;
    char buffer[65536];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return total;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += n;
    }
}

// Runs program on a pseudo-terminal of 80 x rows (bench/pager-bytes.sh runs a pager so), sends
// key steps times, each when the program has done with the one before, and prints the bytes it
// wrote per key. q ends the program.
int ptybytes(int rows, const char* key, int steps, char** program) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 1;
    const char* name = ptsname(master);
    pid_t child = fork();
    if (child == 0) {
        setsid();
        int slave = ::open(name, O_RDWR);
        winsize size{};
        size.ws_col = 80;
        size.ws_row = uint16_t(rows);
        ioctl(slave, TIOCSWINSZ, &size);
        ioctl(slave, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
        if (slave > 2) close(slave);
        close(master);
        execvp(program[0], program);
        _exit(127);
    }
    quietread(master, 500);  // the first page
    long total = 0, least = -1, most = 0;
    size_t keylength = strlen(key);
    for (int i = 0; i < steps; ++i) {
        if (write(master, key, keylength) != ssize_t(keylength)) break;
        long n = quietread(master, 60);
        total += n;
        least = least < 0 || n < least ? n : least;
        most = n > most ? n : most;
    }
    if (write(master, "q", 1) == 1) quietread(master, 200);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(master);
    printf("%8.1f bytes per key  (%d keys, %ld to %ld each)\n", double(total) / steps, steps, least,
           most);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (strcmp(argv[1], "--issue-text") == 0 || strcmp(argv[1], "--issue-plain") == 0)) {
        writeissuetext(strcmp(argv[1], "--issue-text") == 0);
        return 0;
    }
    if (argc >= 6 && strcmp(argv[1], "--pty-bytes") == 0)
        return ptybytes(atoi(argv[2]), argv[3], atoi(argv[4]), argv + 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
