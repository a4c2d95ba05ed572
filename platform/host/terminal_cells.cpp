#include "terminal_cells.h"

#include <string.h>

#include <string>
#include <vector>

#include "cp437.h"

ColourDepth colourdepth(int colours, int pairs, bool rgb, const char* colorterm) {
    bool truecolour =
        colorterm && (strcmp(colorterm, "truecolor") == 0 || strcmp(colorterm, "24bit") == 0);
    if (colours >= 8 && (rgb || truecolour)) return ColourDepth::Direct;
    if (colours >= 16 && pairs >= pairsneeded(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
    if (colours >= 8 && pairs >= pairsneeded(ColourDepth::Eight)) return ColourDepth::Eight;
    return ColourDepth::None;
}

int ansicolour(uint8_t vgacolour) {
    static const uint8_t ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[vgacolour & 7] + (vgacolour & 8);
}

Rgb vgargb(uint8_t c) {
    // 6-bit DAC levels 0x00, 0x15, 0x2A, 0x3F scaled to 8 bits: 0, 85, 170, 255.
    uint8_t low = (c & 8) ? 85 : 0;
    uint8_t r = uint8_t(low + ((c & 4) ? 170 : 0));
    uint8_t g = uint8_t(low + ((c & 2) ? 170 : 0));
    uint8_t b = uint8_t(low + ((c & 1) ? 170 : 0));
    if (c == 6) g = 85;  // brown, not dark yellow
    return Rgb{r, g, b};
}

namespace {
int colourcount(ColourDepth depth) { return depth == ColourDepth::Eight ? 8 : 16; }
}  // namespace

int pairsneeded(ColourDepth depth) {
    return depth == ColourDepth::None ? 0 : 1 + 8 * colourcount(depth);
}

void paircolours(short pair, ColourDepth depth, int& foreground, int& background) {
    int n = colourcount(depth);
    int fg = (pair - 1) % n;
    int bg = (pair - 1) / n;
    if (depth == ColourDepth::Direct) {
        Rgb f = vgargb(uint8_t(fg)), b = vgargb(uint8_t(bg));
        foreground = f.r << 16 | f.g << 8 | f.b;
        background = b.r << 16 | b.g << 8 | b.b;
        return;
    }
    foreground = ansicolour(uint8_t(fg));
    background = ansicolour(uint8_t(bg));
}

CellStyle cellstyle(uint8_t attribute, ColourDepth depth) {
    uint8_t fg = attribute & 0x0F;
    uint8_t bg = (attribute >> 4) & 0x07;
    CellStyle style{};
    style.blink = attribute & 0x80;
    style.hidden = fg == bg;
    switch (depth) {
    case ColourDepth::Direct:
    case ColourDepth::Sixteen:
        style.pair = short(1 + bg * 16 + fg);
        break;
    case ColourDepth::Eight:
        style.pair = short(1 + bg * 8 + (fg & 7));
        style.bold = fg & 8;
        break;
    case ColourDepth::None:
        style.reverse = bg != 0;
        style.bold = fg & 8;
        break;
    }
    return style;
}

char32_t cellglyph(uint8_t byte, bool unicode) {
    return unicode ? cp437glyph(byte) : char32_t(uint8_t(cp437ascii(byte)));
}

namespace {

int vgaofansi(int ansi) {
    for (int c = 0; c < 16; ++c) {
        if (ansicolour(uint8_t(c)) == ansi) return c;
    }
    return 0;
}

void appendrgb(std::string& out, bool background, int ansi) {
    Rgb rgb = vgargb(uint8_t(vgaofansi(ansi)));
    out += (background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ";" +
           std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
}

// The parameters of one SGR sequence, colour by colour.
std::string rewriteparams(const std::string& params) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        size_t semi = params.find(';', from);
        fields.push_back(params.substr(from, semi - from));
        if (semi == std::string::npos) break;
        from = semi + 1;
    }
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!out.empty()) out += ';';
        const std::string& f = fields[i];
        bool numeric = !f.empty() && f.size() <= 3 && f.find_first_not_of("0123456789") == f.npos;
        int n = numeric ? std::stoi(f) : -1;
        if (n >= 30 && n <= 37) {
            appendrgb(out, false, n - 30);
        } else if (n >= 90 && n <= 97) {
            appendrgb(out, false, n - 90 + 8);
        } else if (n >= 40 && n <= 47) {
            appendrgb(out, true, n - 40);
        } else if (n >= 100 && n <= 107) {
            appendrgb(out, true, n - 100 + 8);
        } else if ((n == 38 || n == 48) && i + 2 < fields.size() && fields[i + 1] == "5" &&
                   fields[i + 2].size() <= 2 &&
                   fields[i + 2].find_first_not_of("0123456789") == std::string::npos &&
                   !fields[i + 2].empty() && std::stoi(fields[i + 2]) < 16) {
            appendrgb(out, n == 48, std::stoi(fields[i + 2]));
            i += 2;
        } else {
            out += f;
        }
    }
    return out;
}

}  // namespace

void sgrrewrite(SgrRewriter& rw, const char* bytes, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        char b = bytes[i];
        switch (rw.state) {
        case SgrRewriter::Text:
            if (b == '\033') {
                rw.state = SgrRewriter::Escape;
            } else {
                out += b;
            }
            break;
        case SgrRewriter::Escape:
            if (b == '[') {
                rw.state = SgrRewriter::Params;
                rw.params.clear();
            } else {
                out += '\033';
                out += b;
                rw.state = b == '\033' ? SgrRewriter::Escape : SgrRewriter::Text;
                if (b == '\033') out.pop_back();
            }
            break;
        case SgrRewriter::Params:
            if ((b >= '0' && b <= '9') || b == ';' || (b >= 0x20 && b <= 0x3F)) {
                rw.params += b;
            } else {
                out += "\033[";
                out += b == 'm' ? rewriteparams(rw.params) : rw.params;
                out += b;
                rw.state = SgrRewriter::Text;
            }
            break;
        }
    }
}
