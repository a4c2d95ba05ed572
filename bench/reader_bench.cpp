// Reader benchmarks: drawing in memory, and what the terminal console sends per key.
//
// The byte counts run the console's real output path (terminfo, the renderer, a pseudo-terminal
// of 80 x 25, UTF-8) and count every byte written to the terminal, walking the whole issue (979
// rows) one row (Down) or one page of 25 rows (PgDn) at a time, and the menu's highlight down and
// back up, for each TERM in Terms. BM_TextBound is the text-only bound of the same walk: each new
// row's characters, the fewest SGR changes and a byte to reach the row. The pager to beat:
// bench/pager-bytes.sh walks the same rows in `less -R` on the same terminals (less pages 24 rows
// at 80 x 25 and sends the same bytes for every TERM here); bench/key-latency.sh times key to last
// byte for both. Measured on this machine (bytes per key):
//
//                      Down    PgDn    menu move
//   text-only bound    64.7    1,619
//   less -R, colour    77.0    1,658
//   xterm-256color     61.2    1,595    55.1     erase paints (bce): blanks cost nothing
//   linux              61.8    1,612    59.9     8 colours: bright through bold
//   tmux-256color      91.5    1,873    55.1     no bce: every blank of a new row is written
//   screen-256color    91.5    1,873    55.1
//   vt100, xterm-mono  91.2    1,882    55.1     no colour, no bce
//
// Without bce a row that scrolls in comes in the terminal's own background, which need not be
// black, so all 80 cells of it are written: a Down costs the whole row (about 88 bytes of glyphs
// here) however it is moved.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "contents_menu.h"
#include "terminal_cells.h"
#include "terminal_console.h"
#include "terminal_render.h"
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

// The highlight down the menu and back up, a move at a time.
void menuwalk(benchmark::State& state, const char* term) {
    Terminal terminal;
    if (!terminal.open(term)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    long steps = 0, bytes = 0;
    for (auto _ : state) {
        drawfront();
        presentscreen();
        for (int16_t j = 1; j < 2 * issue.menuentries - 1; ++j) {
            int16_t at = j < issue.menuentries ? j : int16_t(2 * issue.menuentries - 2 - j);
            long before = sent;
            drawfront();
            setrowattr(int16_t(issue.headerrows + 2), AttrBar);
            setrowattr(int16_t(issue.headerrows + 2 + at), AttrHighlight);
            presentscreen();
            bytes += sent - before;
            ++steps;
        }
    }
    state.counters["bytes_per_key"] = benchmark::Counter(double(bytes) / double(steps ? steps : 1));
}

constexpr const char* Terms[] = {"xterm-256color", "tmux-256color", "screen-256color",
                                 "linux",          "vt100",         "xterm-mono"};

// The text-only bound of the same walk: each new row's characters (trailing blanks dropped), the
// fewest SGR changes between its glyphs, and one byte to reach the next row.
double textbound(int16_t step) {
    RenderSetup setup;
    setglyphs(setup, true);
    long steps = 0, bytes = 0;
    for (int16_t top = step; top + 25 <= issue.rowcount; top = int16_t(top + step)) {
        int16_t first = step >= 25 ? top : int16_t(top + 24);
        for (int16_t r = first; r < top + 25; ++r) {
            const uint8_t* cells = issue.IssueImage + uint32_t(r) * RowBytes;
            int end = 80;
            while (
                end > 0 &&
                lookblank(celllook(cells[2 * end - 2], cells[2 * end - 1], ColourDepth::Sixteen)) &&
                (cells[2 * end - 1] & 0x70) == 0)
                --end;
            int style = cellstyle(AttrBody, ColourDepth::Sixteen);
            for (int c = 0; c < end; ++c) {
                Look look = celllook(cells[2 * c], cells[2 * c + 1], ColourDepth::Sixteen);
                if (!lookblank(look) && lookstyle(look) != style) {
                    bytes +=
                        3 +
                        long(sgrchange(style, lookstyle(look), ColourDepth::Sixteen, true).size());
                    style = lookstyle(look);
                }
                bytes += long(setup.glyph[lookglyph(look)].size());
            }
            bytes += 1;
        }
        ++steps;
    }
    return double(bytes) / double(steps);
}

void BM_TextBound(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["per_down"] = textbound(1);
    state.counters["per_pgdn"] = textbound(25);
}
BENCHMARK(BM_TextBound)->Iterations(1);

int registerwalks() {
    for (const char* term : Terms) {
        std::string t = term;
        benchmark::RegisterBenchmark(("BM_BytesPerDown/" + t).c_str(),
                                     [term](benchmark::State& s) { walk(s, 1, term); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BytesPerPgDn/" + t).c_str(),
                                     [term](benchmark::State& s) { walk(s, 25, term); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BytesPerMenuMove/" + t).c_str(),
                                     [term](benchmark::State& s) { menuwalk(s, term); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}
const int walksregistered = registerwalks();

// The issue's rows as a pager reads them (bench/pager-bytes.sh): one line per row, each glyph in
// UTF-8, trailing blanks dropped; with colour, each run of an attribute other than the body's
// between an SGR of its colours and a reset, as coloured text usually comes.
std::string sgrof(uint8_t attribute) {
    int fg = ansicolour(attribute & 0x0F), bg = ansicolour(attribute >> 4 & 0x07);
    std::string sgr = "\x1b[" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
    if (bg != 0) sgr += ";" + std::to_string(40 + bg);
    return sgr + "m";
}

void writeissuetext(bool colour) {
    RenderSetup setup;
    setglyphs(setup, true);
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
            out += blank ? std::string(" ") : setup.glyph[ch];
        }
        if (colour && shown != AttrBody) out += "\x1b[m";
        out += '\n';
    }
    fwrite(out.data(), 1, out.size(), stdout);
}

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Everything the program has written until it has been quiet for ms milliseconds; last: when the
// last of it came.
long quietread(int master, int ms, double* last = nullptr) {
    long total = 0;
    char buffer[65536];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return total;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return total;
        if (last) *last = now();
        total += n;
    }
}

// Starts program on a pseudo-terminal of 80 x rows as the session's controlling terminal.
pid_t startonpty(int rows, char** program, int& master) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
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
    return child;
}

void stop(pid_t child, int master) {
    if (write(master, "q", 1) == 1) quietread(master, 200);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(master);
}

// Runs program on a pseudo-terminal of 80 x rows (bench/pager-bytes.sh runs a pager so), sends
// key steps times, each when the program has done with the one before, and prints the bytes it
// wrote per key. q ends the program.
int ptybytes(int rows, const char* key, int steps, char** program) {
    int master;
    pid_t child = startonpty(rows, program, master);
    if (child < 0) return 1;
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
    stop(child, master);
    printf("%8.1f bytes per key  (%d keys, %ld to %ld each)\n", double(total) / steps, steps, least,
           most);
    return 0;
}

// As ptybytes, after the keys of prelude, and prints the time from each key to the last byte it
// brought: the median and the spread of the middle half (bench/key-latency.sh).
int ptylatency(int rows, const char* prelude, const char* key, int steps, char** program) {
    int master;
    pid_t child = startonpty(rows, program, master);
    if (child < 0) return 1;
    quietread(master, 500);
    if (*prelude && write(master, prelude, strlen(prelude)) > 0) quietread(master, 200);
    std::vector<double> ms;
    size_t keylength = strlen(key);
    for (int i = 0; i < steps; ++i) {
        double sent = now(), last = sent;
        if (write(master, key, keylength) != ssize_t(keylength)) break;
        if (quietread(master, 40, &last) > 0) ms.push_back((last - sent) * 1e3);
    }
    stop(child, master);
    if (ms.empty()) return 1;
    std::sort(ms.begin(), ms.end());
    printf("%7.3f ms median, %.3f to %.3f in the middle half  (%zu keys)\n", ms[ms.size() / 2],
           ms[ms.size() / 4], ms[ms.size() * 3 / 4], ms.size());
    return 0;
}

// Start-up side by side: runs the first program and the second (after --vs) on a pseudo-terminal
// of 80 x rows, turn about, runs times each, and prints for each the time from fork to the last
// byte of its first screen (the output has then been quiet for 150 ms) and its peak resident set,
// medians and the spread of the middle half. Each is ended as stop() ends it.
int ptystartup(int rows, int runs, char** first, char** second) {
    struct Side {
        char** program;
        std::vector<double> ms, kib;
    } sides[2] = {{first, {}, {}}, {second, {}, {}}};
    for (int r = 0; r < runs; ++r)
        for (Side& side : sides) {
            int master;
            double start = now(), last = start;
            pid_t child = startonpty(rows, side.program, master);
            if (child < 0) return 1;
            quietread(master, 150, &last);
            if (write(master, "q", 1) == 1) quietread(master, 100);
            kill(child, SIGTERM);
            rusage usage{};
            wait4(child, nullptr, 0, &usage);
            close(master);
            side.ms.push_back((last - start) * 1e3);
            side.kib.push_back(double(usage.ru_maxrss));
        }
    auto line = [](const char* what, std::vector<double> v, const char* unit) {
        std::sort(v.begin(), v.end());
        printf("  %-12s %9.3f %s median, %.3f to %.3f in the middle half\n", what, v[v.size() / 2],
               unit, v[v.size() / 4], v[v.size() * 3 / 4]);
    };
    for (Side& side : sides) {
        printf("%s (%d runs):\n", side.program[0], runs);
        line("first screen", side.ms, "ms");
        line("peak memory", side.kib, "KiB");
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    printf("first / second: start-up %.2fx, peak memory %.2fx\n",
           median(sides[0].ms) / median(sides[1].ms), median(sides[0].kib) / median(sides[1].kib));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 &&
        (strcmp(argv[1], "--issue-text") == 0 || strcmp(argv[1], "--issue-plain") == 0)) {
        writeissuetext(strcmp(argv[1], "--issue-text") == 0);
        return 0;
    }
    if (argc >= 7 && strcmp(argv[1], "--pty-latency") == 0)
        return ptylatency(atoi(argv[2]), argv[3], argv[4], atoi(argv[5]), argv + 6);
    if (argc >= 6 && strcmp(argv[1], "--pty-startup") == 0) {
        int vs = 4;
        while (vs < argc && strcmp(argv[vs], "--vs") != 0) ++vs;
        if (vs > 4 && vs + 1 < argc) {
            argv[vs] = nullptr;
            return ptystartup(atoi(argv[2]), atoi(argv[3]), argv + 4, argv + vs + 1);
        }
    }
    if (argc >= 6 && strcmp(argv[1], "--pty-bytes") == 0)
        return ptybytes(atoi(argv[2]), argv[3], atoi(argv[4]), argv + 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
