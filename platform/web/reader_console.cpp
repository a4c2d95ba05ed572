// The reader's console in a browser page: the text buffer is the host's static array
// (platform/host/text_memory.cpp); the page shows it as rows of cells and hands over keys.
//
// getkey is the only place the page sees the buffer, as on the terminal: the program has written
// everything a key can change by the time it asks for the next key. The wait itself is an
// ASYNCIFY suspension, so the page stays live while the reader "blocks".
#include <emscripten.h>

#include "contents_menu.h"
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

// Each key wait tells the page where the reader is (the highlighted entry, and the top row of the
// page while a section is open), so that after a resize the page can bring a fresh reader back to
// the same place.
EM_ASYNC_JS(int, web_readkey, (int selection, int toprow),
            { return await Module.page.readkey(selection, toprow); });

// The reader's state before each key wait (text_console.h), for the page to read its place from
// rather than from the keys it gave: page.state({viewing, selection, toprow, section}), when the
// page has a state function.
EM_JS(void, web_state, (int viewing, int selection, int toprow, int section), {
    if (Module.page.state) {
        Module.page.state(
            {viewing : viewing != 0, selection : selection, toprow : toprow, section : section});
    }
});

int16_t rows;

}  // namespace

int16_t initscreen() {
    if (rows == 0) {
        int chosen = web_screenrows();
        rows = int16_t(chosen < 25 ? 25 : chosen > MaxScreenRows ? MaxScreenRows : chosen);
        web_menu(issue.menuentries, AttrHighlight, issue.SectionTable);
    }
    cleartext(textbuffer, ScreenBytes);
    web_showtext(textbuffer, rows);
    return rows;
}

void hidecursor() {}  // the page draws no cursor

void tellstate(const ReaderState& state) {
    web_state(state.viewing, state.selection, state.toprow, state.section);
}

KeyCode getkey() {
    web_showtext(textbuffer, rows);
    return KeyCode(web_readkey(selection, toprow));
}
