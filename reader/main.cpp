// issueview: the issue compiled in, shown until Esc on the contents menu.
#include "contents_menu.h"

int main() { return issueview(issue); }
