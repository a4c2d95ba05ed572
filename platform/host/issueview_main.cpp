// issueview on the host: the options every host program answers, then the issue until Esc on
// the contents menu.
#include <stdio.h>

#include "command_line.h"
#include "contents_menu.h"
#include "terminal_console.h"

namespace {

// The front screen's rows: the header, the menu and the three bars. A terminal that holds them
// runs the reader.
int16_t frontrows() { return int16_t(issue.headerrows + issue.menuentries + 3); }

// The usage, with the keys the reader acts on from the one table of keys.
char usage[2048];

void makeusage() {
    size_t n = size_t(snprintf(usage, sizeof usage,
                               "usage: issueview [--help | --version]\n"
                               "The magazine in the terminal (at least 80 columns and %d rows).\n"
                               "%-7s %-30s %s\n",
                               frontrows(), "Key", "On the contents", "In a section"));
#define ISSUE_KEY_LINE(name, word, menu, section, label)                            \
    if (*menu || *section) {                                                        \
        n += size_t(snprintf(usage + n, sizeof usage - n, "%-7s %-30s %s\n", #name, \
                             *menu ? menu : "-", *section ? section : "-"));        \
    }
    ISSUE_KEYS(ISSUE_KEY_LINE)
#undef ISSUE_KEY_LINE
    snprintf(usage + n, sizeof usage - n, "Every other key is ignored.\n");
}

}  // namespace

int main(int argc, char** argv) {
    makeusage();
    needrows(frontrows());
    takenoarguments(argc, argv, "issueview", usage);
    for (;;) {
        try {
            return issueview(issue);
        } catch (const TerminalRefit&) {
            // The terminal's rows changed: a fresh reader at the new count, at the same place.
        }
    }
}
