// Writes the issue as one plain HTML page, from the compiled issue the reader shows: the front
// screen's header, the contents as links, and every section's rows as preformatted text, each
// byte as its code page 437 character. It is what a browser without JavaScript or WebAssembly is
// offered. Run under Node at build time; the output depends on the issue alone.
//
//   issue_page OUT.html VERSION POLICY.txt   (the page's Content-Security-Policy, on one line)
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "cp437.h"
#include "issue_data.h"

namespace {

void pututf8(FILE* out, char32_t c) {
    if (c < 0x80) {
        fputc(int(c), out);
    } else if (c < 0x800) {
        fputc(int(0xC0 | (c >> 6)), out);
        fputc(int(0x80 | (c & 0x3F)), out);
    } else {
        fputc(int(0xE0 | (c >> 12)), out);
        fputc(int(0x80 | ((c >> 6) & 0x3F)), out);
        fputc(int(0x80 | (c & 0x3F)), out);
    }
}

// The characters of a row from `from` to its last non-blank cell, escaped for HTML.
void putcells(FILE* out, const uint8_t* row, int from = 0) {
    int end = 80;
    while (end > from && (row[2 * (end - 1)] == 0x20 || row[2 * (end - 1)] == 0)) --end;
    for (int c = from; c < end; ++c) {
        char32_t g = cp437glyph(row[2 * c]);
        if (g == '<') fputs("&lt;", out);
        else if (g == '>') fputs("&gt;", out);
        else if (g == '&') fputs("&amp;", out);
        else pututf8(out, g);
    }
}

// A row's text without the blanks around it.
void puttrimmed(FILE* out, const uint8_t* row) {
    int from = 0;
    while (from < 80 && (row[2 * from] == 0x20 || row[2 * from] == 0)) ++from;
    putcells(out, row, from);
}

bool blank(const uint8_t* row) {
    for (int c = 0; c < 80; ++c) {
        if (row[2 * c] != 0x20 && row[2 * c] != 0) return false;
    }
    return true;
}

const uint8_t* imagerow(int r) { return issue.IssueImage + r * RowBytes; }
const uint8_t* frontrow(int r) { return &issue.FrontBlock[r].cells[0].character; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: issue_page OUT.html VERSION POLICY.txt\n");
        return 2;
    }
    char policy[1024] = "";
    FILE* in = fopen(argv[3], "rb");
    if (!in || !fgets(policy, sizeof policy, in)) {
        perror(argv[3]);
        return 1;
    }
    fclose(in);
    policy[strcspn(policy, "\r\n")] = 0;
    FILE* out = fopen(argv[1], "wb");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    // The magazine's name: the first line of the front screen's header.
    int name = 0;
    while (name < issue.headerrows && blank(frontrow(name))) ++name;

    fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n", out);
    fprintf(out, "<meta http-equiv=\"Content-Security-Policy\" content=\"%s\">\n", policy);
    fprintf(out, "<title>Issue 1 as plain text (release %s)</title>\n", argv[2]);
    fputs("<link rel=\"stylesheet\" href=\"font.css\">\n<link rel=\"stylesheet\" href=\"page.css\">\n"
          "</head>\n<body class=\"plain\">\n<header>\n<h1>", out);
    if (name < issue.headerrows) puttrimmed(out, frontrow(name));
    fputs("</h1>\n<pre>", out);
    for (int r = name + 1; r < issue.headerrows; ++r) {
        if (r > name + 1) fputc('\n', out);
        putcells(out, frontrow(r));
    }
    fprintf(out, "</pre>\n<p>The issue's text as a plain page, release %s. "
                 "<a href=\"index.html\">The reader and the demo</a> need JavaScript and "
                 "WebAssembly.</p>\n</header>\n<nav aria-label=\"Contents\">\n<h2>Contents</h2>\n<ol>\n",
            argv[2]);
    for (int j = 0; j < issue.menuentries; ++j) {
        fprintf(out, "<li><a href=\"#s%d\">", j + 1);
        puttrimmed(out, frontrow(MenuAreaRow + j));
        fputs("</a></li>\n", out);
    }
    fputs("</ol>\n</nav>\n<main>\n", out);
    for (int j = 0; j < issue.menuentries; ++j) {
        int start = issue.SectionTable[j];
        int end = j + 1 < issue.menuentries ? issue.SectionTable[j + 1] : issue.rowcount;
        fprintf(out, "<section id=\"s%d\" aria-labelledby=\"h%d\">\n<h2 id=\"h%d\">", j + 1, j + 1, j + 1);
        puttrimmed(out, frontrow(MenuAreaRow + j));
        fputs("</h2>\n<pre>", out);
        while (end > start && blank(imagerow(end - 1))) --end;
        for (int r = start; r < end; ++r) {
            if (r > start) fputc('\n', out);
            putcells(out, imagerow(r));
        }
        fputs("</pre>\n</section>\n", out);
    }
    fputs("</main>\n</body>\n</html>\n", out);
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
