// The renderer: the bytes it sends for a table of before and after screens, and every frame of a
// walk through the shipped issue played into a model terminal of each kind and held against the
// buffer cell by cell.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>

#include "issue_data.h"
#include "terminal_caps.h"
#include "terminal_model.h"
#include "terminal_render.h"
#include "text_console.h"

namespace {

constexpr int Row = 160;

// A renderer on the terminfo entry of term, its output played into a model terminal.
struct Rig {
    std::unique_ptr<TerminalCaps> caps = std::make_unique<TerminalCaps>();
    RenderSetup setup;
    std::unique_ptr<ShownScreen> shown = std::make_unique<ShownScreen>();
    std::unique_ptr<TerminalModel> model;
    int usedrows;
    std::string sent;  // the bytes of the last frame

    Rig(const char* term, int termrows = 25, int termcols = 80, int used = 25, bool direct = false,
        bool unicode = true)
        : usedrows(used) {
        EXPECT_TRUE(loadterminfo(term)) << term;
        loadcaps(*caps);
        setup.depth = colourdepth(caps->colours, caps->rgb, direct ? "truecolor" : nullptr);
        setglyphs(setup, unicode);
        resetscreen(*shown, termrows, termcols, used);
        model =
            std::make_unique<TerminalModel>(termrows, termcols, caps->am, caps->xenl, caps->bce);
        std::string start;
        clearscreen(*shown, *caps, setup, start);
        model->feed(start);
    }
    void show(const uint8_t* buffer) {
        sent.clear();
        renderframe(*shown, *caps, setup, buffer, sent);
        model->feed(sent);
    }
    std::string check(const uint8_t* buffer) const {
        return comparescreen(*model, buffer, shown->rows, setup.depth, setup.glyph);
    }
};

struct Buffer {
    uint8_t cells[ScreenBytes];
    Buffer() { clear(); }
    void clear(uint8_t attribute = 0x07) {
        for (int i = 0; i < ScreenBytes; i += 2) cells[i] = ' ', cells[i + 1] = attribute;
    }
    void text(int row, int col, const char* s, uint8_t attribute = 0x07) {
        for (int i = 0; s[i]; ++i) {
            cells[row * Row + 2 * (col + i)] = uint8_t(s[i]);
            cells[row * Row + 2 * (col + i) + 1] = attribute;
        }
    }
    void attr(int row, uint8_t attribute) {
        for (int c = 0; c < 80; ++c) cells[row * Row + 2 * c + 1] = attribute;
    }
    void numberedrows(int first, int rows) {
        clear();
        for (int r = 0; r < rows; ++r) text(r, 2, ("row " + std::to_string(first + r)).c_str());
    }
};

std::string spaces(int n) { return std::string(size_t(n), ' '); }

TEST(Renderer, SendsTheCheapestBytesForEachChange) {
    struct Case {
        const char* what;
        const char* term;
        void (*before)(Buffer&);
        void (*after)(Buffer&);
        std::string bytes;
        int termrows = 25;
        bool noxenl = false;
    } cases[] = {
        {"one cell: an absolute move", "xterm-256color", [](Buffer&) {},
         [](Buffer& b) { b.text(10, 4, "X"); }, "\x1b[11;5HX"},
        {"a few matching cells are cheaper written over than skipped", "xterm-256color",
         [](Buffer& b) { b.text(10, 4, "X"); }, [](Buffer& b) { b.text(10, 4, "X  Y"); }, "  Y"},
        {"a long run of matching cells is skipped", "xterm-256color",
         [](Buffer& b) { b.text(10, 4, "X"); }, [](Buffer& b) { b.text(10, 4, "X          Y"); },
         "\x1b[16GY"},
        {"the next row's start: CR LF", "xterm-256color", [](Buffer& b) { b.text(10, 4, "X"); },
         [](Buffer& b) { b.text(10, 4, "X"), b.text(11, 0, "Z"); }, "\n\rZ"},
        {"a colour change: one SGR with what differs", "xterm-256color", [](Buffer&) {},
         [](Buffer& b) { b.text(0, 0, "ab"), b.text(0, 2, "cd", 0x0B); }, "ab\x1b[96mcd"},
        {"the highlight moves: only the glyphs change colour, the blue blanks stay",
         "tmux-256color",
         [](Buffer& b) {
             b.attr(3, 0x17), b.attr(4, 0x17), b.text(3, 2, "One", 0x1E), b.text(4, 2, "Two", 0x17);
         },
         [](Buffer& b) {
             b.attr(3, 0x17), b.attr(4, 0x17), b.text(3, 2, "One", 0x17), b.text(4, 2, "Two", 0x1E);
         },
         "\x1b[4;3H\x1b[44mOne\n\b\b\b\x1b[93mTwo"},
        {"Down where erase paints: one LF, then the new row's text", "xterm-256color",
         [](Buffer& b) { b.numberedrows(0, 25); }, [](Buffer& b) { b.numberedrows(1, 25); },
         "\n\x1b[3Grow 25"},
        {"Down where it does not: the new row written whole, its blanks once", "tmux-256color",
         [](Buffer& b) { b.numberedrows(0, 25); }, [](Buffer& b) { b.numberedrows(1, 25); },
         "\n\r  row 25" + spaces(72)},
        {"Up: the screen scrolled down, the top row written", "xterm-256color",
         [](Buffer& b) { b.numberedrows(1, 25); }, [](Buffer& b) { b.numberedrows(0, 25); },
         "\x1b[1T\x1b[1;3Hrow 0"},
        {"a shorter row: the rest erased", "xterm-256color",
         [](Buffer& b) { b.text(5, 0, "a long line of text"); },
         [](Buffer& b) { b.text(5, 0, "a lot"); }, "\x1b[5Gt\x1b[K"},
        {"a shorter row where erase does not paint: the old text blanked", "tmux-256color",
         [](Buffer& b) { b.text(5, 0, "a long line"); }, [](Buffer& b) { b.text(5, 0, "a lot"); },
         "\x1b[6;5Ht" + spaces(6)},
        {"fewer rows than the terminal: Down in a scroll region", "xterm-256color",
         [](Buffer& b) { b.numberedrows(0, 25); }, [](Buffer& b) { b.numberedrows(1, 25); },
         "\x1b[1;25r\x1b[1S\x1b[1;30r\x1b[25;3Hrow 25", 30},
        {"the last cell without a delayed wrap: written one to the left, pushed in by an insert",
         "xterm-256color", [](Buffer&) {}, [](Buffer& b) { b.text(24, 79, "Q"); },
         "\x1b[25;79HQ\b\x1b[4h \x1b[4l", 25, true},
    };
    for (const Case& c : cases) {
        Rig rig(c.term, c.termrows, 80, 25);
        if (c.noxenl) {
            rig.caps->xenl = false;
            rig.model->xenl = false;
        }
        Buffer before, after;
        c.before(before);
        c.after(after);
        rig.show(before.cells);
        ASSERT_EQ(rig.check(before.cells), "") << c.what;
        rig.show(after.cells);
        EXPECT_EQ(rig.sent, c.bytes) << c.what;
        EXPECT_EQ(rig.check(after.cells), "") << c.what;
        rig.show(after.cells);
        EXPECT_EQ(rig.sent, "") << c.what << ": nothing more to send";
    }
}

// ---- The shipped issue, frame by frame ------------------------------------------------------

uint8_t frame[ScreenBytes];

void frontscreen(int16_t highlight) {
    memset(frame, 0, sizeof frame);
    for (int16_t i = 0; i < issue.headerrows; ++i)
        memcpy(frame + (1 + i) * Row, issue.FrontBlock[i].cells, Row);
    auto bar = [](int row, uint8_t attribute) {
        for (int c = 0; c < 80; ++c) frame[row * Row + 2 * c + 1] = attribute;
    };
    bar(0, AttrBar);
    bar(issue.headerrows + 1, AttrBar);
    int m = issue.headerrows + 2;
    for (int16_t j = 0; j < issue.menuentries; ++j)
        memcpy(frame + (m + j) * Row, issue.FrontBlock[MenuAreaRow + j].cells, Row);
    bar(m + issue.menuentries, AttrBar);
    bar(m + highlight, AttrHighlight);
}

void page(int top, int rows) {
    for (int i = 0; i < rows; ++i) {
        if (top + i < issue.rowcount) {
            memcpy(frame + i * Row, issue.IssueImage + uint32_t(top + i) * Row, Row);
        } else {
            memset(frame + i * Row, 0, Row);
        }
    }
}

// The menu up and down, a section, Down through the issue, back up a stretch, PgDn and PgUp
// through it, and jumps; every frame checked.
void walk(Rig& rig, int step) {
    int rows = rig.shown->rows;
    auto showandcheck = [&](const char* what, int n) {
        rig.show(frame);
        std::string wrong = rig.check(frame);
        EXPECT_EQ(wrong, "") << what << " " << n;
        return wrong.empty();
    };
    for (int16_t j = 0; j < issue.menuentries; ++j) {
        frontscreen(j);
        if (!showandcheck("menu entry", j)) return;
    }
    int last = issue.rowcount - rows;
    for (int top = 0; top <= last; top += step) {
        page(top, rows);
        if (!showandcheck("Down to row", top)) return;
    }
    for (int top = last; top >= last - 60 && top >= 0; --top) {
        page(top, rows);
        if (!showandcheck("Up to row", top)) return;
    }
    for (int top = 0; top <= last; top += rows) {
        page(top, rows);
        if (!showandcheck("PgDn to row", top)) return;
    }
    for (int top = issue.rowcount - 3; top >= 0; top -= rows) {
        page(top, rows);
        if (!showandcheck("PgUp to row", top)) return;
    }
    uint32_t seed = 12345;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245 + 12345;
        int top = int(seed >> 16) % issue.rowcount;
        page(top, rows);
        if (!showandcheck("jump to row", top)) return;
    }
    frontscreen(3);
    showandcheck("menu again", 3);
}

TEST(Renderer, EveryFrameOfTheIssueLooksRightOnEveryTerminal) {
    struct Case {
        const char* term;
        int termrows, termcols, used;
        bool direct = false, unicode = true;
    } cases[] = {
        {"xterm-256color", 25, 80, 25},
        {"tmux-256color", 25, 80, 25},
        {"screen-256color", 50, 80, 50},
        {"linux", 25, 80, 25},
        {"vt100", 25, 80, 25},
        {"xterm-mono", 25, 80, 25},
        {"xterm-256color", 40, 100, 40, true},  // wider than the text: erase only by count
        {"tmux-256color", 60, 80, 50},          // more rows than the reader uses: scroll regions
        {"linux", 25, 80, 25, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.termcols) + "x" +
                     std::to_string(c.termrows));
        Rig rig(c.term, c.termrows, c.termcols, c.used, c.direct, c.unicode);
        walk(rig, 1);
    }
}

TEST(Renderer, StartsOverAfterTheTerminalLostTrack) {
    // A resize or a return from Ctrl-Z: the screen is cleared, every cell unknown, then drawn
    // whole.
    Rig rig("tmux-256color");
    page(100, 25);
    rig.show(frame);
    resetscreen(*rig.shown, 25, 80, 25);
    std::string clear;
    clearscreen(*rig.shown, *rig.caps, rig.setup, clear);
    rig.model->feed(clear);
    rig.show(frame);
    EXPECT_EQ(rig.check(frame), "");
    EXPECT_GT(rig.sent.size(), size_t(25 * 80))
        << "every cell written where erase leaves them unknown";
}

}  // namespace
