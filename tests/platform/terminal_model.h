// A small terminal for the tests: it takes the bytes a renderer sends (or what tmux prints of a
// pane) and keeps what each cell shows, so a test can hold the result against the text buffer.
//
// It knows the sequences a terminfo-driven program sends to the terminals of the tests, with the
// margins (am, xenl) and erase (bce) of the entry it plays. Anything else is counted in `unknown`
// so that a test fails on it instead of passing over it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "terminal_cells.h"

// A glyph as its UTF-8 bytes packed into one word, first byte lowest: cheap to copy and compare.
constexpr uint32_t packglyph(const char* utf8, size_t length) {
    uint32_t g = 0;
    for (size_t i = 0; i < length && i < 4; ++i) g |= uint32_t(uint8_t(utf8[i])) << (8 * i);
    return g;
}
inline uint32_t packglyph(const std::string& utf8) { return packglyph(utf8.data(), utf8.size()); }
std::string unpackglyph(uint32_t glyph);

struct ModelCell {
    uint32_t glyph = ' ';
    int fg = -1, bg = -1;  // -1: the terminal's own; 0-255: palette; Rgb24 | 0xRRGGBB: direct
    bool bold = false, blink = false, reverse = false;
};
constexpr int Rgb24 = 0x1000000;

struct TerminalModel {
    int rows, cols;
    bool am, xenl, bce;
    bool lfnewline = false;  // LF also returns the carriage (as a tty with ONLCR, or a capture)
    std::vector<ModelCell> cell;
    int row = 0, col = 0;
    bool wrapnext = false;
    int top = 0, bottom;  // the scroll region
    ModelCell pen;        // the rendition (glyph unused)
    bool insert = false;
    bool alternate = false, cursorvisible = true;
    int savedrow = 0, savedcol = 0;
    int unknown = 0;  // sequences it did not understand
    std::string lastunknown;

    TerminalModel(int rows, int cols, bool am, bool xenl, bool bce);
    void feed(const std::string& bytes);
    ModelCell& at(int r, int c) { return cell[size_t(r * cols + c)]; }

    // internals
    std::string pending;  // an unfinished sequence or UTF-8 character
    void put(uint32_t glyph);
    void linefeed();
    void scrollup(int n);
    void scrolldown(int n);
    void eraserange(int r, int from, int to);
    ModelCell blank() const;
    void csi(const std::string& params, char final);
    void sgr(const std::string& params);
};

// What a cell of the text buffer must look like on a terminal of depth, glyphs as in glyph[].
ModelCell expectedcell(uint8_t byte, uint8_t attribute, ColourDepth depth,
                       const std::string* glyph);

// Compares the top rows x 80 cells of the model with the buffer (160 bytes a row). Returns "" when
// every cell looks right, otherwise the first few differences.
std::string comparescreen(const TerminalModel& model, const uint8_t* buffer, int rows,
                          ColourDepth depth, const std::string* glyph);
