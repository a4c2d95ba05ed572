// shapeshow on the host: the options every host program answers, then the demo in its window.
#include <string>

#include "command_line.h"
#include "demo_driver.h"
#include "demo_platform.h"

namespace {

// The number of stages is the routine table's.
std::string usage() {
    return "usage: shapeshow [--help | --version]\n"
           "The mode 13h demo of the issue in a window: " +
           std::to_string(StageCount) +
           " drawing routines, one stage each.\n"
           "Any key ends the current stage; after the last the program ends. Ctrl-Break,\n"
           "closing the window, or Ctrl-C or SIGTERM in the terminal it was started from\n"
           "end it at once with status 255.\n";
}

}  // namespace

int main(int argc, char** argv) {
    takenoarguments(argc, argv, "shapeshow", usage().c_str());
    endprogram(demo());
}
