// The reader's console in a browser page: the text buffer is the host's static array
// (platform/host/text_memory.cpp); the page shows it as rows of cells and hands over keys.
//
// getkey is the only place the page sees the buffer, as on the terminal: the program has written
// everything a key can change by the time it asks for the next key. The wait itself is an
// ASYNCIFY suspension, so the page stays live while the reader "blocks".
//
// A page that refits the reader (a fresh run at a new row count) gives the fresh run the place
// the last one told (page.target()): until it is there, getkey gives it the keys that lead there
// itself (keytowards), without waiting and without showing anything, so the page sees only the
// screen at the place.
#include <emscripten.h>

#include "contents_menu.h"
#include "reader_refit.h"
#include "text_clear.h"
#include "text_console.h"

namespace {

// Rows chosen once by the page from its height (25 to 50); the second call, at exit, reuses them.
EM_JS(int, web_screenrows, (), { return Module.page.screenrows(); });

// What the page needs to turn a tap on a menu line into the keys that go there (how many entries
// the menu has and the colour of its lit row, which finds the menu on the front screen), and to
// name the section a page belongs to (each entry's start row).
EM_JS(void, web_menu, (int entries, int highlight, const int16_t* starts), {
    var first = [];
    for (var j = 0; j < entries; ++j) first.push(HEAP16[(starts >> 1) + j]);
    Module.page.menu(entries, highlight, first);
});

EM_JS(void, web_showtext, (const uint8_t* cells, int rows),
      { Module.page.showtext(HEAPU8.subarray(cells, cells + rows * 160), rows); });

EM_ASYNC_JS(int, web_readkey, (), { return await Module.page.readkey(); });

// The reader's state before each key wait (text_console.h), the page's one source for where the
// reader is: page.state({viewing, selection, toprow, section}), when the page has a state
// function.
EM_JS(void, web_state, (int viewing, int selection, int toprow, int section), {
    if (Module.page.state) {
        Module.page.state(
            {viewing : viewing != 0, selection : selection, toprow : toprow, section : section});
    }
});

// The place a fresh run is to be brought back to, written into four 16-bit fields (ReaderState's
// order), or 0 when the page gives none (a first run, or a page without a target function).
EM_JS(int, web_target, (int16_t * out), {
    var t = Module.page.target ? Module.page.target() : null;
    if (!t) return 0;
    var at = out >> 1;
    HEAP16[at] = t.viewing ? 1 : 0;
    HEAP16[at + 1] = t.selection;
    HEAP16[at + 2] = t.toprow;
    HEAP16[at + 3] = t.section;
    return 1;
});

int16_t rows;
ReaderState told{};    // the state before the coming key wait
ReaderState target{};  // where a refit brings this run
bool steering = false;
long steps = 0;

}  // namespace

int16_t initscreen() {
    if (rows == 0) {
        int chosen = web_screenrows();
        rows = int16_t(chosen < 25 ? 25 : chosen > MaxScreenRows ? MaxScreenRows : chosen);
        web_menu(issue.menuentries, AttrHighlight, issue.SectionTable);
        int16_t place[4];
        if (web_target(place)) {
            target = ReaderState{place[0], place[1], place[2], place[3]};
            steering = true;
        }
    }
    cleartext(textbuffer, ScreenBytes);
    web_showtext(textbuffer, rows);
    return rows;
}

void hidecursor() {}  // the page draws no cursor

void tellstate(const ReaderState& state) {
    told = state;
    if (!steering) web_state(state.viewing, state.selection, state.toprow, state.section);
}

KeyCode getkey() {
    if (steering) {
        // However far the place, a run of this many keys gets there: more is a fault, not a walk.
        KeyCode key = ++steps < MaxRefitKeys ? keytowards(told, target, rows) : 0;
        if (key) return key;
        steering = false;  // there: the page is told the place and shown the screen
        web_state(told.viewing, told.selection, told.toprow, told.section);
    }
    web_showtext(textbuffer, rows);
    return KeyCode(web_readkey());
}
