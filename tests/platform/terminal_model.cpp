#include "terminal_model.h"

#include <stdlib.h>

#include <sstream>

TerminalModel::TerminalModel(int r, int c, bool a, bool x, bool b)
    : rows(r), cols(c), am(a), xenl(x), bce(b), cell(size_t(r * c)), bottom(r - 1) {}

ModelCell TerminalModel::blank() const {
    ModelCell b;
    if (bce) b.bg = pen.bg;
    return b;
}

void TerminalModel::eraserange(int r, int from, int to) {
    for (int c = from; c < to && c < cols; ++c) at(r, c) = blank();
}

void TerminalModel::scrollup(int n) {
    for (; n > 0; --n) {
        for (int r = top; r < bottom; ++r)
            for (int c = 0; c < cols; ++c) at(r, c) = at(r + 1, c);
        eraserange(bottom, 0, cols);
    }
}

void TerminalModel::scrolldown(int n) {
    for (; n > 0; --n) {
        for (int r = bottom; r > top; --r)
            for (int c = 0; c < cols; ++c) at(r, c) = at(r - 1, c);
        eraserange(top, 0, cols);
    }
}

void TerminalModel::linefeed() {
    wrapnext = false;
    if (row == bottom) {
        scrollup(1);
    } else if (row < rows - 1) {
        ++row;
    }
    if (lfnewline) col = 0;
}

void TerminalModel::put(uint32_t glyph) {
    if (wrapnext) {
        wrapnext = false;
        col = 0;
        bool keep = lfnewline;
        lfnewline = true;
        linefeed();
        lfnewline = keep;
    }
    if (insert) {
        for (int c = cols - 1; c > col; --c) at(row, c) = at(row, c - 1);
    }
    ModelCell& c = at(row, col);
    c = pen;
    c.glyph = glyph;
    if (col < cols - 1) {
        ++col;
    } else if (am && xenl) {
        wrapnext = true;
    } else if (am) {
        col = 0;
        bool keep = lfnewline;
        lfnewline = true;
        linefeed();
        lfnewline = keep;
    }
}

namespace {

std::vector<int> numbers(const std::string& params) {
    std::vector<int> out;
    std::string field;
    std::istringstream in(params);
    while (std::getline(in, field, ';')) out.push_back(field.empty() ? 0 : atoi(field.c_str()));
    if (!params.empty() && params.back() == ';') out.push_back(0);
    return out;
}

int arg(const std::vector<int>& n, size_t i, int fallback) {
    return i < n.size() && n[i] != 0 ? n[i] : fallback;
}

}  // namespace

void TerminalModel::sgr(const std::string& params) {
    std::vector<int> n = numbers(params);
    if (n.empty()) n.push_back(0);
    for (size_t i = 0; i < n.size(); ++i) {
        int v = n[i];
        if (v == 0) {
            pen = ModelCell{};
        } else if (v == 1) {
            pen.bold = true;
        } else if (v == 5) {
            pen.blink = true;
        } else if (v == 7) {
            pen.reverse = true;
        } else if (v == 22) {
            pen.bold = false;
        } else if (v == 25) {
            pen.blink = false;
        } else if (v == 27) {
            pen.reverse = false;
        } else if (v >= 30 && v <= 37) {
            pen.fg = v - 30;
        } else if (v >= 90 && v <= 97) {
            pen.fg = v - 90 + 8;
        } else if (v >= 40 && v <= 47) {
            pen.bg = v - 40;
        } else if (v >= 100 && v <= 107) {
            pen.bg = v - 100 + 8;
        } else if (v == 39) {
            pen.fg = -1;
        } else if (v == 49) {
            pen.bg = -1;
        } else if ((v == 38 || v == 48) && i + 2 < n.size() && n[i + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = n[i + 2];
            i += 2;
        } else if ((v == 38 || v == 48) && i + 4 < n.size() && n[i + 1] == 2) {
            (v == 38 ? pen.fg : pen.bg) = Rgb24 | n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4];
            i += 4;
        } else {
            ++unknown;
            lastunknown = "SGR " + params;
        }
    }
}

void TerminalModel::csi(const std::string& params, char final) {
    if (!params.empty() && params[0] == '?') {
        std::vector<int> n = numbers(params.substr(1));
        for (int mode : n) {
            bool set = final == 'h';
            if (mode == 1049 || mode == 47) {
                alternate = set;
            } else if (mode == 25) {
                cursorvisible = set;
            } else if (mode == 12 || mode == 1 || mode == 0) {
                // blinking cursor, cursor keys, cursor shape: nothing on the screen
            } else {
                ++unknown;
                lastunknown = "CSI " + params + final;
            }
        }
        return;
    }
    std::vector<int> n = numbers(params);
    switch (final) {
    case 'H':
    case 'f':
        row = arg(n, 0, 1) - 1;
        col = arg(n, 1, 1) - 1;
        break;
    case 'A': row = std::max(0, row - arg(n, 0, 1)); break;
    case 'B': row = std::min(rows - 1, row + arg(n, 0, 1)); break;
    case 'C': col = std::min(cols - 1, col + arg(n, 0, 1)); break;
    case 'D': col = std::max(0, (wrapnext ? cols - 1 : col) - arg(n, 0, 1)); break;
    case 'G': col = arg(n, 0, 1) - 1; break;
    case 'd': row = arg(n, 0, 1) - 1; break;
    case 'K': {
        int mode = n.empty() ? 0 : n[0];
        if (mode == 0) eraserange(row, col, cols);
        if (mode == 1) eraserange(row, 0, col + 1);
        if (mode == 2) eraserange(row, 0, cols);
        break;
    }
    case 'J': {
        int mode = n.empty() ? 0 : n[0];
        if (mode == 0) {
            eraserange(row, col, cols);
            for (int r = row + 1; r < rows; ++r) eraserange(r, 0, cols);
        } else if (mode == 2) {
            for (int r = 0; r < rows; ++r) eraserange(r, 0, cols);
        } else {
            ++unknown;
        }
        break;
    }
    case 'X': eraserange(row, col, col + arg(n, 0, 1)); break;
    case 'S': scrollup(arg(n, 0, 1)); break;
    case 'T': scrolldown(arg(n, 0, 1)); break;
    case 'r':
        top = arg(n, 0, 1) - 1;
        bottom = arg(n, 1, rows) - 1;
        row = col = 0;
        break;
    case 'm': sgr(params); break;
    case '@':
        for (int k = arg(n, 0, 1); k > 0; --k) {
            for (int c = cols - 1; c > col; --c) at(row, c) = at(row, c - 1);
            at(row, col) = blank();
        }
        break;
    case 'h':
    case 'l':
        if (params == "4") {
            insert = final == 'h';
        } else if (params == "34") {
            // the cursor's look
        } else {
            ++unknown;
            lastunknown = "CSI " + params + final;
        }
        break;
    case 't': break;  // window title stack: nothing on the screen
    default:
        ++unknown;
        lastunknown = "CSI " + params + final;
        return;
    }
    wrapnext = false;
}

void TerminalModel::feed(const std::string& bytes) {
    for (char ch : bytes) {
        unsigned char u = uint8_t(ch);
        if (!pending.empty() && pending[0] == '\x1b') {
            pending += ch;
            if (pending.size() == 2) {
                if (ch == '[' || ch == '(' || ch == ')') continue;
                if (ch == 'M') {
                    wrapnext = false;
                    if (row == top)
                        scrolldown(1);
                    else if (row > 0)
                        --row;
                } else if (ch == 'D') {
                    linefeed();
                } else if (ch == 'E') {
                    bool keep = lfnewline;
                    lfnewline = true;
                    linefeed();
                    lfnewline = keep;
                } else if (ch == '7') {
                    savedrow = row, savedcol = col;
                } else if (ch == '8') {
                    row = savedrow, col = savedcol;
                } else if (ch != '=' && ch != '>') {
                    ++unknown;
                    lastunknown = "ESC " + std::string(1, ch);
                }
                pending.clear();
            } else if (pending[1] == '(' || pending[1] == ')') {
                pending
                    .clear();  // a character set: only B and 0 come, and nothing here draws lines
            } else if (u >= 0x40 && u <= 0x7E) {
                csi(pending.substr(2, pending.size() - 3), ch);
                pending.clear();
            }
            continue;
        }
        if (!pending.empty()) {  // the rest of a UTF-8 character
            pending += ch;
            unsigned char lead = uint8_t(pending[0]);
            size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (pending.size() == length) {
                put(packglyph(pending));
                pending.clear();
            }
            continue;
        }
        if (ch == '\x1b') {
            pending = ch;
        } else if (ch == '\r') {
            col = 0;
            wrapnext = false;
        } else if (ch == '\n') {
            linefeed();
        } else if (ch == '\b') {
            if (wrapnext)
                wrapnext = false;
            else if (col > 0)
                --col;
        } else if (ch == 0x0E || ch == 0x0F || ch == 0x07) {
            // shift out and in, bell: nothing on the screen
        } else if (u >= 0x80) {
            pending = ch;
        } else if (u >= 0x20) {
            put(uint32_t(u));
        } else {
            ++unknown;
            lastunknown = "control " + std::to_string(u);
        }
    }
}

std::string unpackglyph(uint32_t glyph) {
    std::string s;
    for (; glyph; glyph >>= 8) s += char(glyph & 0xFF);
    return s;
}

ModelCell expectedcell(uint8_t byte, uint8_t attribute, ColourDepth depth,
                       const std::string* glyph) {
    ModelCell e;
    uint8_t fg = attribute & 0x0F, bg = (attribute >> 4) & 0x07;
    bool blank = byte == ' ' || byte == 0 || fg == bg;
    e.glyph = blank ? uint32_t(' ') : packglyph(glyph[byte]);
    e.blink = !blank && (attribute & 0x80);
    switch (depth) {
    case ColourDepth::Direct: {
        Rgb f = vgargb(fg), b = vgargb(bg);
        e.fg = Rgb24 | f.r << 16 | f.g << 8 | f.b;
        e.bg = Rgb24 | b.r << 16 | b.g << 8 | b.b;
        break;
    }
    case ColourDepth::Sixteen:
        e.fg = ansicolour(fg);
        e.bg = ansicolour(bg);
        break;
    case ColourDepth::Eight:
        e.fg = ansicolour(fg & 7);
        e.bg = ansicolour(bg);
        e.bold = !blank && (fg & 8);
        break;
    case ColourDepth::None:
        e.bold = !blank && (fg & 8);
        e.reverse = bg != 0;
        break;
    }
    return e;
}

namespace {

bool same(const ModelCell& shown, const ModelCell& want) {
    if (want.glyph == ' ') {  // a blank shows only its background
        return shown.glyph == ' ' && shown.bg == want.bg && shown.reverse == want.reverse;
    }
    return shown.glyph == want.glyph && shown.fg == want.fg && shown.bg == want.bg &&
           shown.bold == want.bold && shown.blink == want.blink && shown.reverse == want.reverse;
}

std::string describe(const ModelCell& c) {
    std::ostringstream s;
    s << "'" << unpackglyph(c.glyph) << "' fg " << c.fg << " bg " << c.bg << (c.bold ? " bold" : "")
      << (c.blink ? " blink" : "") << (c.reverse ? " reverse" : "");
    return s.str();
}

}  // namespace

std::string comparescreen(const TerminalModel& model, const uint8_t* buffer, int rows,
                          ColourDepth depth, const std::string* glyph) {
    // Every byte and attribute worked out once for the depth and glyphs in use.
    static std::vector<ModelCell> expected(65536);
    static ColourDepth tabledepth;
    static std::vector<uint32_t> tableglyphs;
    std::vector<uint32_t> glyphs(256);
    for (int b = 0; b < 256; ++b) glyphs[size_t(b)] = packglyph(glyph[b]);
    if (glyphs != tableglyphs || depth != tabledepth) {
        for (int i = 0; i < 65536; ++i)
            expected[size_t(i)] = expectedcell(uint8_t(i >> 8), uint8_t(i), depth, glyph);
        tableglyphs = glyphs;
        tabledepth = depth;
    }
    std::ostringstream out;
    int differences = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 80; ++c) {
            const uint8_t* cell = buffer + r * 160 + 2 * c;
            const ModelCell& want = expected[size_t(cell[0] << 8 | cell[1])];
            const ModelCell& shown = model.cell[size_t(r * model.cols + c)];
            if (same(shown, want)) continue;
            if (++differences <= 5)
                out << "row " << r << " column " << c << ": shows " << describe(shown) << ", wants "
                    << describe(want) << "\n";
        }
    }
    if (differences > 5) out << "... " << differences << " cells differ\n";
    if (model.unknown)
        out << model.unknown << " sequences not understood, the last " << model.lastunknown << "\n";
    return out.str();
}
