// Writes the reader's front screen as the reader itself draws it (front_screen.js), so that the
// page can paint it before the reader's module has come in: the core runs here, under Node at
// build time, on a console of its own that blanks the screen as the page's console does
// (reader_console.cpp) and takes the screen at the reader's first key wait, then ends the run
// with Esc. It is run at every row count the reader takes; each screen must be the first rows of
// the tallest, which is what is written:
//   var FrontScreen = {rows: N, cells: "BASE64"};   (N rows of 160 bytes, character then attribute)
// The page takes the first rows it shows of it; the page checks the reader's own first screen
// against it when the reader comes to its first key wait.
#include <stdio.h>
#include <string.h>

#include <string>

#include "contents_menu.h"
#include "output_file.h"
#include "text_clear.h"
#include "text_console.h"

namespace {

constexpr int16_t LeastRows = 25;
int16_t rows;
uint8_t taken[ScreenBytes];
bool takennow = false;

std::string base64(const uint8_t* bytes, size_t size) {
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < size) v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < size) v |= bytes[i + 2];
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += i + 1 < size ? digits[v >> 6 & 63] : '=';
        out += i + 2 < size ? digits[v & 63] : '=';
    }
    return out;
}

}  // namespace

int16_t initscreen() {
    cleartext(textbuffer, ScreenBytes);
    return rows;
}

void hidecursor() {}

void tellstate(const ReaderState&) {}

KeyCode getkey() {
    if (!takennow) {
        memcpy(taken, textbuffer, size_t(rows) * RowBytes);
        takennow = true;
    }
    return KeyEsc;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: front_screen OUT.js\n");
        return 2;
    }
    static uint8_t tallest[ScreenBytes];
    for (rows = MaxScreenRows; rows >= LeastRows; rows = int16_t(rows - 1)) {
        takennow = false;
        issueview(issue);
        if (!takennow) {
            fprintf(stderr, "front_screen: the reader at %d rows never waited for a key\n", rows);
            return 1;
        }
        if (rows == MaxScreenRows) {
            memcpy(tallest, taken, sizeof tallest);
        } else if (memcmp(tallest, taken, size_t(rows) * RowBytes) != 0) {
            fprintf(stderr,
                    "front_screen: the front screen at %d rows is not the first rows of the one at "
                    "%d: the page could not paint it from one screen\n",
                    rows, MaxScreenRows);
            return 1;
        }
    }
    std::string text =
        "// Generated at build time by front_screen.cpp: the reader's front screen, as it draws "
        "it.\nvar FrontScreen = {rows: " +
        std::to_string(MaxScreenRows) + ", cells: \"" + base64(tallest, sizeof tallest) + "\"};\n";
    std::string error;
    if (!writeoutput(argv[1], text, OutputDevices::refused, error)) {
        fprintf(stderr, "front_screen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
