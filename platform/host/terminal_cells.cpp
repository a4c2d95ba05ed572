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

// The SGR parameters of palette colour ansi (0-15) as this terminal is to get them.
std::string palettecolour(bool direct, bool background, int ansi) {
    if (direct) {
        Rgb rgb = vgargb(uint8_t(vgaofansi(ansi)));
        return (background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ";" +
               std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
    }
    int base = (background ? 40 : 30) + (ansi < 8 ? 0 : 60);
    return std::to_string(base + (ansi & 7));
}

bool isnumber(const std::string& f) {
    return !f.empty() && f.size() <= 3 && f.find_first_not_of("0123456789") == std::string::npos;
}

// Applies the parameters of one SGR to r and gives them as they are to be sent (colours
// rewritten). False when a parameter is not understood; r is then not to be trusted.
bool applysgr(bool direct, const std::string& params, Rendition& r, std::string& sent) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        size_t semi = params.find(';', from);
        fields.push_back(params.substr(from, semi - from));
        if (semi == std::string::npos) break;
        from = semi + 1;
    }
    bool understood = true;
    sent.clear();
    auto send = [&](const std::string& f) { sent += (sent.empty() ? "" : ";") + f; };
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (f.empty() || isnumber(f)) {
            int n = f.empty() ? 0 : std::stoi(f);
            std::string* colour = nullptr;
            std::string value;
            if (n == 0) {
                r = Rendition{true, 0, "39", "49", r.g0};
            } else if ((n >= 1 && n <= 5) || (n >= 7 && n <= 9)) {
                r.flags = uint16_t(r.flags | 1u << n);
            } else if (n == 22) {
                r.flags = uint16_t(r.flags & ~(1u << 1 | 1u << 2));
            } else if (n >= 23 && n <= 29 && n != 26) {
                r.flags = uint16_t(r.flags & ~(1u << (n - 20)));
            } else if (n == 39 || n == 49) {
                colour = n == 39 ? &r.fg : &r.bg;
                value = f;
            } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                colour = &r.fg;
                value = palettecolour(direct, false, n % 10 + (n >= 90 ? 8 : 0));
            } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
                colour = &r.bg;
                value = palettecolour(direct, true, n % 10 + (n >= 100 ? 8 : 0));
            } else if ((n == 38 || n == 48) && i + 2 < fields.size() && fields[i + 1] == "5" &&
                       isnumber(fields[i + 2])) {
                colour = n == 38 ? &r.fg : &r.bg;
                int index = std::stoi(fields[i + 2]);
                value = index < 16 ? palettecolour(direct, n == 48, index) : f + ";5;" + fields[i + 2];
                i += 2;
            } else if ((n == 38 || n == 48) && i + 4 < fields.size() && fields[i + 1] == "2" &&
                       isnumber(fields[i + 2]) && isnumber(fields[i + 3]) &&
                       isnumber(fields[i + 4])) {
                colour = n == 38 ? &r.fg : &r.bg;
                value = f + ";2;" + fields[i + 2] + ";" + fields[i + 3] + ";" + fields[i + 4];
                i += 4;
            } else {
                understood = false;
                send(f);
                continue;
            }
            if (colour) *colour = value;
            send(colour ? value : f);
        } else if ((f.rfind("38:", 0) == 0 || f.rfind("48:", 0) == 0) &&
                   f.find_first_not_of("0123456789:") == std::string::npos) {
            (f[0] == '3' ? r.fg : r.bg) = f;  // the colon form of an indexed or direct colour
            send(f);
        } else {
            understood = false;
            send(f);
        }
    }
    return understood;
}

// The SGR parameters that take the terminal from `from` (known) to `to`.
std::string sgrchange(const Rendition& from, const Rendition& to) {
    std::string change;
    auto add = [&](const std::string& f) { change += (change.empty() ? "" : ";") + f; };
    uint16_t off = uint16_t(from.flags & ~to.flags);
    uint16_t on = uint16_t(to.flags & ~from.flags);
    if (off & (1u << 1 | 1u << 2)) {  // 22 ends bold and dim alike
        add("22");
        on = uint16_t(on | (to.flags & (1u << 1 | 1u << 2)));
    }
    for (int n = 3; n <= 9; ++n) {
        if (off & (1u << n)) add(std::to_string(20 + n));
    }
    for (int n = 1; n <= 9; ++n) {
        if (on & (1u << n)) add(std::to_string(n));
    }
    if (to.fg != from.fg) add(to.fg);
    if (to.bg != from.bg) add(to.bg);
    return change;
}

std::string sgrfromreset(const Rendition& to) {
    std::string change = "0";
    for (int n = 1; n <= 9; ++n) {
        if (to.flags & (1u << n)) change += ";" + std::to_string(n);
    }
    if (to.fg != "39") change += ";" + to.fg;
    if (to.bg != "49") change += ";" + to.bg;
    return change;
}

void forget(SgrFilter& f) {
    f.shown = Rendition{};
    f.wanted = f.shown;
    f.held = false;
}

// A sequence that moves the cursor or erases, and leaves the rendition alone.
bool harmlesscsi(const std::string& seq) {
    char final = seq.back();
    if (seq[2] == '?' && (final == 'h' || final == 'l')) {  // private modes: all but the screens
        return seq.find("1048") == std::string::npos && seq.find("1049") == std::string::npos &&
               seq.find_first_of("!\"$' ") == std::string::npos;
    }
    if (seq.find_first_of("?<=>!\"$' ") != std::string::npos) return false;
    return strchr("@ABCDEFGHJKLMPSTXZ`abdefhlr", final) != nullptr;
}

void pass(SgrFilter& f, const std::string& seq, bool harmless, std::string& out) {
    sgrflush(f, out);
    out += seq;
    if (!harmless) forget(f);
}

void endsequence(SgrFilter& f, std::string& out) {
    const std::string& seq = f.sequence;
    f.state = SgrFilter::Text;
    if (seq[1] == '[' && seq.back() == 'm' &&
        seq.find_first_not_of("0123456789;:", 2) == seq.size() - 1) {
        std::string params = seq.substr(2, seq.size() - 3), sent;
        if (f.shown.known) {
            Rendition r = f.wanted;
            if (applysgr(f.direct, params, r, sent)) {  // held back
                f.wanted = r;
                f.held = true;
                return;
            }
            sgrflush(f, out);
            out += "\x1b[" + sent + "m";
            forget(f);
            return;
        }
        // Not known: pass it on (colours rewritten); a reset within makes it known.
        Rendition r;
        r.g0 = f.shown.g0;
        bool understood = applysgr(f.direct, params, r, sent);
        out += "\x1b[" + sent + "m";
        if (understood && r.known) f.shown = r;
        f.wanted = f.shown;
        return;
    }
    if (seq[1] == '(' && seq.size() == 3) {
        f.wanted.g0 = seq[2];
        f.held = f.shown.known;
        if (!f.shown.known) {
            out += seq;
            f.shown.g0 = seq[2];
        }
        return;
    }
    if (seq[1] == '[') {
        pass(f, seq, harmlesscsi(seq), out);
        return;
    }
    if (seq.size() == 3) {  // the other designations: G1-G3 are not in use
        pass(f, seq, true, out);
        return;
    }
    pass(f, seq, strchr("=>DEM", seq[1]) != nullptr, out);  // keypad modes, index, reverse index
}

}  // namespace

void sgrflush(SgrFilter& f, std::string& out) {
    if (!f.held) return;
    f.held = false;
    const Rendition& from = f.shown;
    const Rendition& to = f.wanted;
    if (to.g0 != 0 && to.g0 != from.g0) {
        out += "\x1b(";
        out += to.g0;
    }
    std::string change = sgrchange(from, to);
    if (!change.empty()) {
        std::string reset = sgrfromreset(to);
        if (reset.size() <= change.size()) change = reset == "0" ? "" : reset;  // ESC [ m resets
        out += "\x1b[" + change + "m";
    }
    f.shown = to;
}

void sgrfilter(SgrFilter& f, const char* bytes, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        char b = bytes[i];
        unsigned char u = uint8_t(b);
        switch (f.state) {
        case SgrFilter::Text:
            if (b == '\033') {
                f.state = SgrFilter::Escape;
                f.sequence.assign(1, b);
            } else {
                sgrflush(f, out);
                out += b;
                if (b == 0x0E || b == 0x0F) f.shown.g0 = f.wanted.g0 = 0;  // shift out, in
            }
            break;
        case SgrFilter::Escape:
            f.sequence += b;
            if (b == '[') {
                f.state = SgrFilter::Csi;
            } else if (b >= 0x20 && b <= 0x2F) {
                f.state = SgrFilter::Designate;
            } else {
                endsequence(f, out);
            }
            break;
        case SgrFilter::Csi:
        case SgrFilter::Designate:
            f.sequence += b;
            if (u < 0x20 || u > 0x7E) {  // cut short: pass it on, trust nothing
                f.state = SgrFilter::Text;
                f.sequence.pop_back();
                pass(f, f.sequence, false, out);
                --i;
            } else if (f.state == SgrFilter::Designate ? u >= 0x30 : u >= 0x40) {
                endsequence(f, out);
            }
            break;
        }
    }
}
