// issueview-window: the magazine in a window of its own, for desktops (the terminal reader,
// issueview, stays free of SDL for a terminal with no display behind it).
#include <stdio.h>

#include "command_line.h"
#include "contents_menu.h"
#include "window_console.h"

namespace {

// The usage, with the keys the reader acts on from the one table of keys.
char usage[2048];

void makeusage() {
    size_t n = size_t(snprintf(usage, sizeof usage,
                               "usage: issueview-window [--help | --version]\n"
                               "The magazine in a window; Alt+Enter for the full screen and back.\n"
                               "%-7s %-30s %s\n",
                               "Key", "On the contents", "In a section"));
#define ISSUE_KEY_LINE(name, word, menu, section, label)                            \
    if (*menu || *section) {                                                        \
        n += size_t(snprintf(usage + n, sizeof usage - n, "%-7s %-30s %s\n", #name, \
                             *menu ? menu : "-", *section ? section : "-"));        \
    }
    ISSUE_KEYS(ISSUE_KEY_LINE)
#undef ISSUE_KEY_LINE
    snprintf(usage + n, sizeof usage - n,
             "Every other key is ignored. Closing the window ends the program.\n");
}

}  // namespace

int main(int argc, char** argv) {
    makeusage();
    takenoarguments(argc, argv, "issueview-window", usage);
    for (;;) {
        try {
            int status = issueview(issue);
            closewindow();
            return status;
        } catch (const WindowRefit&) {
            // The window's rows changed: a fresh reader at the new count, at the same place.
        }
    }
}
