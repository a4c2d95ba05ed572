#include "terminal_render.h"

#include <string.h>

namespace {

// The cursor, the style and one row's shadow while a row's bytes are worked out: a row can be
// tried two ways and the cheaper kept.
struct Pen {
    int row, col, style;
    uint32_t cells[CapsMaxColumns];
};

struct Frame {
    const TerminalCaps& caps;
    const RenderSetup& setup;
    int termrows, termcols, cols;
};

std::string repeated(const std::string& s, int n) {
    std::string out;
    if (s.empty()) return out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The cheapest way from the pen's cursor to (r, c) that the terminal has. Vertical moves keep the
// column (LF is a plain line feed: the console turns off the CR that the tty would add).
std::string movecursor(const Frame& f, const Pen& pen, int r, int c) {
    if (pen.row == r && pen.col == c) return "";
    std::string best = f.caps.cup[r][c];
    auto consider = [&](const std::string& way) {
        if (best.empty() || way.size() < best.size()) best = way;
    };
    if (pen.row < 0) return best;

    std::string vertical[3];
    int verticals = 0;
    int dr = r - pen.row;
    if (dr == 0) {
        vertical[verticals++] = "";
    } else if (dr > 0) {
        if (f.caps.cud1 == "\n") vertical[verticals++] = repeated("\n", dr);
        if (!f.caps.cud[dr].empty()) vertical[verticals++] = f.caps.cud[dr];
    } else {
        if (!f.caps.cuu1.empty()) vertical[verticals++] = repeated(f.caps.cuu1, -dr);
        if (!f.caps.cuu[-dr].empty()) vertical[verticals++] = f.caps.cuu[-dr];
    }
    if (dr != 0 && !f.caps.vpa[r].empty()) vertical[verticals++] = f.caps.vpa[r];

    std::string horizontal[4];
    int horizontals = 0;
    int dc = pen.col >= 0 ? c - pen.col : 0;
    if (pen.col >= 0 && dc == 0) horizontal[horizontals++] = "";
    if (!f.caps.cr.empty()) {
        std::string right = c == 0                             ? ""
                            : (c == 1 && !f.caps.cuf1.empty()) ? f.caps.cuf1
                                                               : f.caps.cuf[c];
        if (c == 0 || !right.empty()) horizontal[horizontals++] = f.caps.cr + right;
    }
    if (!f.caps.hpa[c].empty()) horizontal[horizontals++] = f.caps.hpa[c];
    if (pen.col >= 0 && dc > 0) {
        const std::string& right = (dc == 1 && !f.caps.cuf1.empty()) ? f.caps.cuf1 : f.caps.cuf[dc];
        if (!right.empty()) horizontal[horizontals++] = right;
    } else if (pen.col >= 0 && dc < 0) {
        std::string left = f.caps.cub1.empty() ? "" : repeated(f.caps.cub1, -dc);
        if (!f.caps.cub[-dc].empty() && (left.empty() || f.caps.cub[-dc].size() < left.size()))
            left = f.caps.cub[-dc];
        if (!left.empty()) horizontal[horizontals++] = left;
    }
    for (int v = 0; v < verticals; ++v) {
        for (int h = 0; h < horizontals; ++h) consider(vertical[v] + horizontal[h]);
    }
    return best;
}

void moveto(const Frame& f, Pen& pen, int r, int c, std::string& out) {
    out += movecursor(f, pen, r, c);
    pen.row = r;
    pen.col = c;
}

bool fits(int style, Look look) {
    if (style < 0) return false;
    if (!lookblank(look)) return style == lookstyle(look);
    return stylebackground(uint8_t(style)) == stylebackground(lookstyle(look)) && !(style & 0x80);
}

void emitstyle(const Frame& f, int from, uint8_t to, std::string& out) {
    if (from == to) return;
    if (f.caps.ecmasgr) {
        std::string change = sgrchange(from, to, f.setup.depth, f.caps.offcodes);
        if (change.empty()) return;
        out += "\x1b[";
        if (change != "0") out += change;
        out += 'm';
        return;
    }
    // terminfo's own strings: a reset, then each part
    SgrParts parts = sgrparts(to, f.setup.depth);
    out += f.caps.sgr0;
    if (parts.bold) out += f.caps.bold;
    if (parts.blink) out += f.caps.blink;
    if (parts.reverse) out += f.caps.rev;
    if (f.setup.depth == ColourDepth::Sixteen || f.setup.depth == ColourDepth::Eight) {
        int fg = ansicolour(to & 0x0F), bg = ansicolour((to >> 4) & 0x07);
        if (f.setup.depth == ColourDepth::Eight) fg &= 7;
        out += f.caps.setaf[fg];
        out += f.caps.setab[bg];
    }
}

void changestyle(const Frame& f, Pen& pen, uint8_t style, std::string& out) {
    emitstyle(f, pen.style, style, out);
    pen.style = style;
}

// A style that draws look, chosen to need the fewest changes now and next: a blank takes the
// style of the next glyph of its row when that has its background, or keeps what it can.
uint8_t styleforblank(const Pen& pen, Look look, const Look* want, int from, int cols) {
    uint8_t background = stylebackground(lookstyle(look));
    for (int c = from; c < cols; ++c) {
        if (lookblank(want[c])) continue;
        if (stylebackground(lookstyle(want[c])) == background) return lookstyle(want[c]);
        break;
    }
    if (pen.style < 0) return lookstyle(look);
    return uint8_t((pen.style & 0x0F) | background);
}

void advance(const Frame& f, Pen& pen) {
    if (pen.col + 1 < f.termcols) {
        ++pen.col;
    } else if (!f.caps.am) {
        // the cursor stays in the last column
    } else if (f.caps.xenl) {
        pen.col = -1;  // the wrap waits for the next character: moves from here are absolute
    } else {
        ++pen.row;
        pen.col = 0;
    }
}

void putglyph(const Frame& f, Pen& pen, Look look, const Look* want, int c, std::string& out) {
    if (!fits(pen.style, look))
        changestyle(
            f, pen,
            lookblank(look) ? styleforblank(pen, look, want, c + 1, f.cols) : lookstyle(look), out);
    out += f.setup.glyph[lookglyph(look)];
}

// The terminal's last cell, where writing would scroll the screen: the glyph goes in one column
// to the left and is pushed into place by inserting its left neighbour before it.
bool putlastcell(const Frame& f, Pen& pen, int r, int c, const Look* want, std::string& out) {
    if (c == 0 || (f.caps.ich1.empty() && f.caps.smir.empty())) return false;
    std::string back = !f.caps.cub1.empty() ? f.caps.cub1 : f.caps.cub[1];
    if (back.empty()) return false;
    moveto(f, pen, r, c - 1, out);
    putglyph(f, pen, want[c], want, c, out);
    out += back;
    if (!f.caps.ich1.empty()) {
        out += f.caps.ich1;
        putglyph(f, pen, want[c - 1], want, c, out);
    } else {
        out += f.caps.smir;
        putglyph(f, pen, want[c - 1], want, c, out);
        out += f.caps.rmir;
    }
    pen.cells[c - 1] = want[c - 1];
    pen.cells[c] = want[c];
    pen.col = c;
    return true;
}

// Brings cell c of row r right, the cursor reaching it by the cheapest way: a move, or writing
// over the cells before it that already match.
void putcell(const Frame& f, Pen& pen, int r, int c, const Look* want, std::string& out) {
    if (r == f.termrows - 1 && c == f.termcols - 1 && f.caps.am && !f.caps.xenl) {
        putlastcell(f, pen, r, c, want, out);  // without a way to do it, the cell stays as it is
        return;
    }
    std::string move = movecursor(f, pen, r, c);
    if (pen.row == r && pen.col >= 0 && pen.col < c) {
        size_t over = 0;
        bool can = true;
        for (int g = pen.col; g < c && can; ++g) {
            can = fits(pen.style, want[g]);
            over += f.setup.glyph[lookglyph(want[g])].size();
        }
        if (can && over <= move.size()) {
            for (int g = pen.col; g < c; ++g) out += f.setup.glyph[lookglyph(want[g])];
            move.clear();
        }
    }
    out += move;
    pen.row = r;
    pen.col = c;
    putglyph(f, pen, want[c], want, c, out);
    pen.cells[c] = want[c];
    advance(f, pen);
}

void putcells(const Frame& f, Pen& pen, int r, int from, int to, const Look* want,
              std::string& out) {
    for (int c = from; c < to; ++c) {
        if (pen.cells[c] != want[c]) putcell(f, pen, r, c, want, out);
    }
}

bool canerase(const Frame& f, int from) {
    if (!f.caps.bce) return false;
    if (f.cols == f.termcols && !f.caps.el.empty()) return true;
    return !f.caps.ech[f.cols - from].empty();
}

// Erases from the cursor to the end of the shown part of the row, in the background of look.
void erase(const Frame& f, Pen& pen, int r, int from, Look look, std::string& out) {
    moveto(f, pen, r, from, out);
    if (!fits(pen.style, look)) {
        uint8_t background = stylebackground(lookstyle(look));
        changestyle(f, pen, pen.style < 0 ? background : uint8_t((pen.style & 0x0F) | background),
                    out);
    }
    out += f.cols == f.termcols && !f.caps.el.empty() ? f.caps.el : f.caps.ech[f.cols - from];
    for (int c = from; c < f.cols; ++c)
        pen.cells[c] = Look(BlankGlyph << 8 | stylebackground(pen.style));
}

void renderrow(ShownScreen& s, const Frame& f, int r, const Look* want, std::string& out) {
    uint32_t* shown = s.cell + r * CapsMaxColumns;
    int first = 0;
    while (first < f.cols && shown[first] == want[first]) ++first;
    if (first == f.cols) return;

    Pen plain{s.row, s.col, s.style, {}};
    memcpy(plain.cells, shown, sizeof plain.cells);
    Pen erased = plain;
    std::string plainout, erasedout;
    putcells(f, plain, r, first, f.cols, want, plainout);

    // The row's tail of blanks in one background, erased instead of written where that is cheaper.
    int tail = f.cols;
    while (tail > 0 && lookblank(want[tail - 1]) && want[tail - 1] == want[f.cols - 1]) --tail;
    int from = tail;
    while (from < f.cols && shown[from] == want[from]) ++from;
    bool tried = false;
    if (tail < f.cols && from < f.cols && canerase(f, from)) {
        putcells(f, erased, r, first, tail, want, erasedout);
        erase(f, erased, r, from, want[f.cols - 1], erasedout);
        tried = true;
    }
    const Pen& best = tried && erasedout.size() < plainout.size() ? erased : plain;
    out += &best == &erased ? erasedout : plainout;
    s.row = best.row;
    s.col = best.col;
    s.style = best.style;
    memcpy(shown, best.cells, sizeof best.cells);
}

template <typename CellType>
uint64_t rowhash(const CellType* cells, int cols, bool& known) {
    uint64_t h = 1469598103934665603ull;
    known = true;
    for (int c = 0; c < cols; ++c) {
        if (cells[c] == UnknownCell) known = false;
        h = (h ^ cells[c]) * 1099511628211ull;
    }
    return h;
}

// Moves the shown rows by whole rows where that leaves the most rows already right. up > 0: the
// rows move up by that many (the page moved on), < 0 down.
int bestscroll(const ShownScreen& s, const Look* want) {
    int n = s.rows;
    uint64_t wanted[CapsMaxRows], shown[CapsMaxRows];
    bool known[CapsMaxRows], ignored;
    int differ = 0;
    for (int i = 0; i < n; ++i) {
        wanted[i] = rowhash(want + i * CapsMaxColumns, s.cols, ignored);
        shown[i] = rowhash(s.cell + i * CapsMaxColumns, s.cols, known[i]);
        differ += wanted[i] != shown[i] || !known[i];
    }
    if (differ < 2) return 0;
    int best = 0, bestmatches = n - differ;
    for (int k = 1; k < n; ++k) {
        int up = 0, down = 0;
        for (int i = 0; i + k < n; ++i) {
            up += known[i + k] && wanted[i] == shown[i + k];
            down += known[i] && wanted[i + k] == shown[i];
        }
        if (up > bestmatches) best = k, bestmatches = up;
        if (down > bestmatches) best = -k, bestmatches = down;
    }
    return best;
}

void scroll(ShownScreen& s, const Frame& f, int k, const Look* want, std::string& out) {
    int n = s.rows;
    bool whole = n == f.termrows;
    int count = k > 0 ? k : -k;
    const std::string& each = k > 0 ? f.caps.ind : f.caps.ri;
    const std::string& many = k > 0 ? f.caps.indn[count] : f.caps.rin[count];
    if (each.empty() && many.empty()) return;
    if (!whole && f.caps.csrtemplate.empty()) return;

    Pen pen{s.row, s.col, s.style, {}};
    if (f.caps.bce) {  // the rows that come in are painted in the background of the first of them
        const Look* first = want + (k > 0 ? n - k : 0) * CapsMaxColumns;
        Look look = first[f.cols - 1];
        if (lookblank(look) && !fits(pen.style, look))
            changestyle(f, pen, styleforblank(pen, look, first, 0, f.cols), out);
        if (pen.style < 0) changestyle(f, pen, lookstyle(look), out);
    }
    if (!whole) {
        out += csr(f.caps, 0, n - 1);
        pen.row = pen.col = -1;
    }
    // ind and ri scroll at the region's edge, whatever the column; indn and rin anywhere.
    int edge = k > 0 ? n - 1 : 0;
    std::string reach = pen.row == edge ? "" : movecursor(f, pen, edge, pen.col >= 0 ? pen.col : 0);
    if (!many.empty() && (each.empty() || many.size() <= reach.size() + each.size() * count)) {
        out += many;
    } else {
        if (pen.row != edge) moveto(f, pen, edge, pen.col >= 0 ? pen.col : 0, out);
        out += repeated(each, count);
    }
    if (!whole) {
        out += csr(f.caps, 0, f.termrows - 1);
        pen.row = pen.col = -1;
    }
    s.row = pen.row;
    s.col = pen.col;
    s.style = pen.style;

    uint32_t incoming = f.caps.bce && pen.style >= 0
                            ? uint32_t(BlankGlyph << 8 | stylebackground(uint8_t(pen.style)))
                            : UnknownCell;
    size_t rowbytes = sizeof s.cell[0] * CapsMaxColumns;
    if (k > 0) {
        memmove(s.cell, s.cell + count * CapsMaxColumns, (n - count) * rowbytes);
    } else {
        memmove(s.cell + count * CapsMaxColumns, s.cell, (n - count) * rowbytes);
    }
    int from = k > 0 ? n - count : 0;
    for (int i = from; i < from + count; ++i) {
        for (int c = 0; c < CapsMaxColumns; ++c) s.cell[i * CapsMaxColumns + c] = incoming;
    }
}

}  // namespace

void setglyphs(RenderSetup& setup, bool unicode) {
    for (int b = 0; b < 256; ++b) {
        char32_t c = cellglyph(uint8_t(b), unicode);
        std::string& g = setup.glyph[b];
        g.clear();
        if (c < 0x80) {
            g += char(c);
        } else if (c < 0x800) {
            g += char(0xC0 | c >> 6);
            g += char(0x80 | (c & 0x3F));
        } else {
            g += char(0xE0 | c >> 12);
            g += char(0x80 | (c >> 6 & 0x3F));
            g += char(0x80 | (c & 0x3F));
        }
    }
}

void resetscreen(ShownScreen& s, int termrows, int termcols, int usedrows) {
    s.termrows = termrows;
    s.termcols = termcols;
    s.rows = usedrows < termrows ? usedrows : termrows;
    if (s.rows > CapsMaxRows) s.rows = CapsMaxRows;
    s.cols = termcols < CapsMaxColumns ? termcols : CapsMaxColumns;
    for (uint32_t& c : s.cell) c = UnknownCell;
    s.row = s.col = -1;
    s.style = -1;
}

void setstyle(ShownScreen& s, const TerminalCaps& caps, const RenderSetup& setup, uint8_t style,
              std::string& out) {
    Frame f{caps, setup, s.termrows, s.termcols, s.cols};
    emitstyle(f, s.style, style, out);
    s.style = style;
}

void clearscreen(ShownScreen& s, const TerminalCaps& caps, const RenderSetup& setup,
                 std::string& out) {
    setstyle(s, caps, setup, cellstyle(0x07, setup.depth), out);
    out += caps.clear;
    uint32_t blank = caps.bce ? uint32_t(celllook(' ', 0x07, setup.depth)) : UnknownCell;
    for (uint32_t& c : s.cell) c = blank;
    s.row = s.col = 0;
}

void renderframe(ShownScreen& s, const TerminalCaps& caps, const RenderSetup& setup,
                 const uint8_t* buffer, std::string& out) {
    static Look want[CapsMaxRows * CapsMaxColumns];
    for (int r = 0; r < s.rows; ++r) {
        const uint8_t* cells = buffer + r * 2 * CapsMaxColumns;
        for (int c = 0; c < s.cols; ++c)
            want[r * CapsMaxColumns + c] = celllook(cells[2 * c], cells[2 * c + 1], setup.depth);
    }
    Frame f{caps, setup, s.termrows, s.termcols, s.cols};
    if (int k = bestscroll(s, want)) scroll(s, f, k, want, out);
    for (int r = 0; r < s.rows; ++r) renderrow(s, f, r, want + r * CapsMaxColumns, out);
}
