// The rows of the circle and ellipse fills.
//
// The fills draw pairs of rows y + v and y - v whose union is the picture, and every run of a row
// is centred on the shape's column x, so a run no wider than one the row has already adds nothing
// (where a run's ends wrap at 16 bits the wider one is the whole row). Of the two kinds of row a
// fill draws, the middle rows come at an offset v that only grows from one pass to the next, by
// one at most, while their width only shrinks, and the outer rows at an offset that only falls,
// by one at most, while their width grows. The fast build stores each row once. The circle
// fills store a middle row on the first pass with its offset (firstpass), an outer row on the
// last (lastpass, told by the offset of the next pass), and where the two kinds reach the same
// offsets, which happens only on the last two passes of the walk, the wider of the two
// (CrossRows). fillellipse keeps the widest width of each offset as it walks and stores the rows
// when the walk ends (FillRows). The recorded build draws every row as the article's routines
// do, in their order, so that the recorder sees their calls.
#pragma once

#include <stdint.h>

#include "drawing.h"

#ifdef DEMO_RECORDED_PRIMITIVES
static inline bool firstpass(int16_t, int16_t&) { return true; }
static inline bool lastpass(int16_t, int16_t, bool) { return true; }
#else
static inline bool firstpass(int16_t v, int16_t& before) {
    bool first = v != before;
    before = v;
    return first;
}
static inline bool lastpass(int16_t v, int16_t next, bool walkends) {
    return v != next || walkends;
}
#endif

// A pair of rows y + dy and y - dy from column x - w to x + w, as plotrowpair draws it
// (ClippedRows), or where the whole shape lies on the screen, with no test and no clipping
// (InsideRows). The real-mode build, whose fills are bound by the display memory's stores, keeps
// one kind (insiderows is false there), and the recorded build makes the same calls either way.
struct ClippedRows {
    [[gnu::always_inline]] static inline void pair(FrameMemory fb, int16_t x, int16_t y, int16_t w,
                                                   int16_t dy, int16_t color) {
        plotrowpair(fb, wrap16(x - w), wrap16(x + w), y, dy, color);
    }
};

#ifdef DEMO_RECORDED_PRIMITIVES
using InsideRows = ClippedRows;
#else
struct InsideRows {
    [[gnu::always_inline]] static inline void pair(FrameMemory fb, int16_t x, int16_t y, int16_t w,
                                                   int16_t dy, int16_t color) {
        uint16_t n = uint16_t(2 * w + 1);
        uint16_t at = uint16_t(uint16_t(y) * uint16_t(ScreenWidth) + uint16_t(x - w));
        uint16_t down = uint16_t(dy * ScreenWidth);
        fillrun(fb + uint16_t(at + down), uint8_t(color), n);
        if (dy != 0) fillrun(fb + uint16_t(at - down), uint8_t(color), n);
    }
};
#endif



// Inlined where the host's walks keep their values in registers around the stores; the
// real-mode build, short of room, leaves it to the compiler.
#if defined(DEMO_HARDWARE_DIVIDE)
#define RowInline
#else
#define RowInline [[gnu::always_inline]]
#endif

// The rows of one fill, through Rows (ClippedRows or InsideRows). The fast build stores a row at
// once unless a row of the other kind at its offset is as wide; the two kinds meet only on the
// walk's last two passes, at the newest two offsets of each, so the newest two widths of each
// kind are all it keeps. Where a row is wider than the one of the other kind at its offset, it
// is stored whole over it.
#ifdef DEMO_RECORDED_PRIMITIVES
template <typename Rows>
struct CrossRows {
    FrameMemory fb;
    int16_t x, y, color;
    void middle(int16_t w, int16_t v) { Rows::pair(fb, x, y, w, v, color); }
    void outer(int16_t w, int16_t v) { Rows::pair(fb, x, y, w, v, color); }
};
#else
template <typename Rows>
struct CrossRows {
    FrameMemory fb;
    int16_t x, y, color;
    int16_t top;            // the newest middle offset (-1: none yet)
    int16_t bottom;         // the newest outer offset (past the shape: none yet)
    uint32_t middlewidths;  // the widths at top (low half) and at top - 1 (high half)
    uint32_t outerwidths;   // the widths at bottom (low half) and at bottom + 1 (high half)

    RowInline void middle(int16_t w, int16_t v) {
        top = v;
        middlewidths = middlewidths << 16 | uint16_t(w);
        if (v >= bottom && w <= across(outerwidths, int16_t(v - bottom))) return;
        Rows::pair(fb, x, y, w, v, color);
    }
    RowInline void outer(int16_t w, int16_t v) {
        bottom = v;
        outerwidths = outerwidths << 16 | uint16_t(w);
        if (v <= top && w <= across(middlewidths, int16_t(top - v))) return;
        Rows::pair(fb, x, y, w, v, color);
    }

private:
    // The width of the other kind's row k offsets from its newest (0 or 1), or -1.
    [[gnu::always_inline]] static int16_t across(uint32_t widths, int16_t k) {
        if (k > 1) return -1;
        return int16_t(k == 0 ? widths : widths >> 16);
    }
};
#endif

// The start of a fill's rows: nothing stored yet.
template <typename Rows>
constexpr CrossRows<Rows> crossrows(int16_t x, int16_t y, int16_t color) {
#ifdef DEMO_RECORDED_PRIMITIVES
    return {framebuffer, x, y, color};
#else
    return {framebuffer, x, y, color, -1, int16_t(MaxFixedRadius + 2), 0xFFFFFFFFu, 0xFFFFFFFFu};
#endif
}

// fillellipse's rows, whose middle rows in the x-major case share their offset over runs of
// passes of no regular length: FillRows keeps the widest half-width of each offset while the
// routine walks, with no branch, and stores the rows once when the walk ends, each clipped once,
// the lower half from row y down and the upper half from row y - 1 up.
#ifdef DEMO_RECORDED_PRIMITIVES
class FillRows {
public:
    FillRows(int16_t x, int16_t y, int16_t, int16_t, int16_t color) : x(x), y(y), color(color) {}
    void middle(int16_t w, int16_t v, bool drawn = true) { pair(w, v, drawn); }
    void outer(int16_t w, int16_t v, bool drawn = true) { pair(w, v, drawn); }
    void finish() {}

private:
    void pair(int16_t w, int16_t v, bool drawn) {
        if (drawn) plotrowpair(framebuffer, wrap16(x - w), wrap16(x + w), y, v, color);
    }
    int16_t x, y, color;
};
#else
// Rows y + v and y - v, v from 0 to top, of half-width widths[v] (none where it is negative),
// from column x - w to x + w; reach is the largest width, for a shape whose columns all lie on
// the screen.
void storespans(int16_t x, int16_t y, int16_t reach, int16_t top, int16_t color,
                const int16_t* widths);

class FillRows {
public:
    // reach and top: the horizontal and vertical radius, the largest width and offset of a row
    // (MaxFixedRadius at most).
    FillRows(int16_t x, int16_t y, int16_t reach, int16_t top, int16_t color)
        : x(x), y(y), reach(reach), top(top), color(color) {
        for (int16_t v = 0; v <= top + 1; v = int16_t(v + 1)) widths[v] = -1;
    }
    // A row that the routine draws on this pass if drawn; one it does not goes to the spare
    // entry past the top.
    [[gnu::always_inline]] void middle(int16_t w, int16_t v, bool drawn = true) {
        widen(w, drawn ? v : int16_t(top + 1));
    }
    [[gnu::always_inline]] void outer(int16_t w, int16_t v, bool drawn = true) {
        widen(w, drawn ? v : int16_t(top + 1));
    }
    void finish() { storespans(x, y, reach, top, color, widths); }

private:
    [[gnu::always_inline]] void widen(int16_t w, int16_t v) {
        int16_t kept = widths[v];
        widths[v] = w > kept ? w : kept;
    }
    int16_t x, y, reach, top, color;
    int16_t widths[MaxFixedRadius + 2];
};
#endif
