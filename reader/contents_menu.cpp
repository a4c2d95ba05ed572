// Contents menu and page viewer.
//
// The front screen is drawn once; after that the menu only rewrites attributes, and a visit to a
// section is bracketed by one save and one restore of the whole screen. The viewer draws a page
// as one block copy from the image, plus one block fill past the end of the issue.
#include "contents_menu.h"

int16_t selection;
int16_t toprow;

namespace {

const IssueRecord* shown;  // the issue being read, for the viewer

int16_t menurow() { return int16_t(shown->headerrows + 2); }

void drawfront() {
    const IssueRecord& data = *shown;
    for (int16_t i = 0; i < data.headerrows; ++i) putline(int16_t(1 + i), data.FrontBlock[i]);
    setrowattr(0, AttrBar);
    setrowattr(int16_t(data.headerrows + 1), AttrBar);
    for (int16_t j = 0; j < data.menuentries; ++j)
        putline(int16_t(menurow() + j), data.FrontBlock[MenuAreaRow + j]);
    setrowattr(int16_t(menurow() + data.menuentries), AttrBar);
    selection = 0;
    setrowattr(menurow(), AttrHighlight);
}

// The section of the issue that row lies in, by the section table: the entry with the greatest
// start row at or above it (the later entry where two start alike), -1 above every start.
int16_t sectionof(int16_t row) {
    const IssueRecord& data = *shown;
    int16_t at = -1;
    for (int16_t j = 0; j < data.menuentries; ++j) {
        int16_t start = data.SectionTable[j];
        if (start <= row && (at < 0 || start >= data.SectionTable[at])) at = j;
    }
    return at;
}

// The next key, once the platform has been told where the reader is.
KeyCode nextkey(bool viewing) {
    ReaderState state;
    state.viewing = viewing ? 1 : 0;
    state.selection = selection;
    state.toprow = viewing ? toprow : int16_t(-1);
    state.section = viewing ? sectionof(toprow) : int16_t(-1);
    tellstate(state);
    return getkey();
}

void movehighlight(int16_t to) {
    setrowattr(int16_t(menurow() + selection), AttrBar);
    selection = to;
    setrowattr(int16_t(menurow() + selection), AttrHighlight);
}

}  // namespace

void showpage(int16_t top) {
    const IssueRecord& data = *shown;
    uint32_t from = uint32_t(uint16_t(top)) * uint32_t(RowBytes);
    if (int32_t(top) + screenrows - 1 < data.rowcount) {
        copyimage(data.IssueImage, from, 0, uint16_t(screenrows * RowBytes));
        return;
    }
    int16_t left = int16_t(data.rowcount - top);
    copyimage(data.IssueImage, from, 0, uint16_t(left * RowBytes));
    fillblack(left, int16_t(screenrows - left));
}

void viewpages(int16_t start) {
    const int16_t last = int16_t(shown->rowcount - 1);
    toprow = start;
    for (;;) {
        showpage(toprow);
        switch (nextkey(true)) {
        case KeyEsc: return;
        case KeyUp:
            if (toprow > 0) toprow = int16_t(toprow - 1);
            break;
        case KeyDown:
            if (toprow < last) toprow = int16_t(toprow + 1);
            break;
        case KeyPgUp:
            toprow = int16_t(toprow - screenrows);
            if (toprow < 0) toprow = 0;
            break;
        case KeyPgDn: {
            // Formed wide: near the end of a large issue the 16-bit sum would wrap negative.
            int32_t next = int32_t(toprow) + screenrows;
            toprow = next >= shown->rowcount ? last : int16_t(next);
            break;
        }
        default: break;
        }
    }
}

int16_t issueview(const IssueRecord& data) {
    shown = &data;
    screenrows = initscreen();
    hidecursor();
    drawfront();
    for (;;) {
        KeyCode key = nextkey(false);
        if (key == KeyEsc) break;
        if (key == KeyUp && selection > 0) {
            movehighlight(int16_t(selection - 1));
        } else if (key == KeyDown && selection < data.menuentries - 1) {
            movehighlight(int16_t(selection + 1));
        } else if (key == KeyEnter) {
            savescreen();
            viewpages(data.SectionTable[selection]);
            restorescreen();
        }
    }
    initscreen();
    return 0;
}
