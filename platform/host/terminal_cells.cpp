#include "terminal_cells.h"

#include <string.h>

#include <string>

#include "cp437.h"
#include "palette.h"

ColourDepth colourdepth(int colours, bool rgb, const char* colorterm) {
    bool truecolour =
        colorterm && (strcmp(colorterm, "truecolor") == 0 || strcmp(colorterm, "24bit") == 0);
    if (colours >= 8 && (rgb || truecolour)) return ColourDepth::Direct;
    if (colours >= 16) return ColourDepth::Sixteen;
    if (colours >= 8) return ColourDepth::Eight;
    return ColourDepth::None;
}

int ansicolour(uint8_t vgacolour) {
    static const uint8_t ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[vgacolour & 7] + (vgacolour & 8);
}

Rgb vgargb(uint8_t c) {
    const PaletteColor& p = defaultpalette8.color[c & 15];
    return Rgb{p.red, p.green, p.blue};
}

char32_t cellglyph(uint8_t byte, bool unicode) {
    return unicode ? cp437glyph(byte) : char32_t(uint8_t(cp437ascii(byte)));
}

uint8_t cellstyle(uint8_t attribute, ColourDepth depth) {
    if (depth != ColourDepth::None) return attribute;
    uint8_t bright = (attribute & 0x08) ? 0x0F : 0x07;
    uint8_t reverse = (attribute & 0x70) ? 0x70 : 0x00;
    return uint8_t((attribute & 0x80) | reverse | bright);
}

Look celllook(uint8_t byte, uint8_t attribute, ColourDepth depth) {
    bool hidden = (attribute & 0x0F) == ((attribute >> 4) & 0x07);
    if (byte == ' ' || byte == 0 || hidden) {
        return Look(BlankGlyph << 8 | stylebackground(cellstyle(attribute, depth)));
    }
    return Look(byte << 8 | cellstyle(attribute, depth));
}

namespace {

std::string colourpart(uint8_t vga, bool background, ColourDepth depth) {
    if (depth == ColourDepth::Direct) {
        Rgb rgb = vgargb(vga);
        return (background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ";" +
               std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
    }
    int ansi = ansicolour(depth == ColourDepth::Eight ? uint8_t(vga & 7) : vga);
    int base = background ? 40 : (ansi < 8 ? 30 : 90);
    return std::to_string(base + (ansi & 7));
}

void add(std::string& params, const char* part) {
    if (!params.empty()) params += ';';
    params += part;
}

void add(std::string& params, const std::string& part) { add(params, part.c_str()); }

}  // namespace

SgrParts sgrparts(uint8_t style, ColourDepth depth) {
    SgrParts parts;
    parts.blink = style & 0x80;
    if (depth == ColourDepth::None) {
        parts.bold = (style & 0x0F) == 0x0F;
        parts.reverse = style & 0x70;
        return parts;
    }
    parts.fg = colourpart(style & 0x0F, false, depth);
    parts.bg = colourpart((style >> 4) & 0x07, true, depth);
    parts.bold = depth == ColourDepth::Eight && (style & 0x08);
    return parts;
}

std::string sgrchange(int from, uint8_t to, ColourDepth depth, bool offcodes) {
    if (from == to) return "";
    SgrParts want = sgrparts(to, depth);
    std::string reset = "0";
    if (want.bold) add(reset, "1");
    if (want.blink) add(reset, "5");
    if (want.reverse) add(reset, "7");
    if (!want.fg.empty()) add(reset, want.fg);
    if (!want.bg.empty()) add(reset, want.bg);
    if (from < 0) return reset;

    SgrParts have = sgrparts(uint8_t(from), depth);
    bool boldoff = have.bold && !want.bold, blinkoff = have.blink && !want.blink,
         reverseoff = have.reverse && !want.reverse;
    if ((boldoff || blinkoff || reverseoff) && !offcodes) return reset;
    std::string change;
    if (boldoff) add(change, "22");
    if (blinkoff) add(change, "25");
    if (reverseoff) add(change, "27");
    if (want.bold && !have.bold) add(change, "1");
    if (want.blink && !have.blink) add(change, "5");
    if (want.reverse && !have.reverse) add(change, "7");
    if (want.fg != have.fg) add(change, want.fg);
    if (want.bg != have.bg) add(change, want.bg);
    return reset.size() < change.size() ? reset : change;
}
