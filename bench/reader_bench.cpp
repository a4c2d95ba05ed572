// Reader benchmarks: drawing in memory, and what the terminal console sends per key.
//
// The byte counts run the console's real output path (curses on a pseudo-terminal of 80 x 25,
// TERM=xterm-256color, UTF-8) and count every byte written to the terminal. A pager sends about
// 69 bytes for a one-row move and 1,476 for a page of the same content.
#include <benchmark/benchmark.h>

#include <atomic>
#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "contents_menu.h"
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

    bool open() {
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
        setenv("TERM", "xterm-256color", 1);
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
void walk(benchmark::State& state, int16_t step) {
    Terminal terminal;
    if (!terminal.open()) {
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

void BM_BytesPerDown(benchmark::State& state) { walk(state, 1); }
BENCHMARK(BM_BytesPerDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BytesPerPgDn(benchmark::State& state) { walk(state, 25); }
BENCHMARK(BM_BytesPerPgDn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
