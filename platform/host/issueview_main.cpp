// issueview on the host: the options every host program answers, then the issue until Esc on
// the contents menu.
#include "command_line.h"
#include "contents_menu.h"

namespace {

const char usage[] =
    "usage: issueview [--help | --version]\n"
    "The magazine in the terminal (at least 80 columns and 25 rows).\n"
    "Up and Down move over the contents, Enter opens a section; inside it Up and Down move a\n"
    "row, PgUp and PgDn a screen; Esc goes back to the contents, and Esc there ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
    takenoarguments(argc, argv, "issueview", usage);
    return issueview(issue);
}
