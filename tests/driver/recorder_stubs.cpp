// Writes the recorder's stand-ins for the drawing routines: one for each row of the routine table,
// taking the row's number of arguments and recording its name and them. Run at build time, so
// that a routine new to the table is recorded with no change here.
#include <cstdio>

#include "routine_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: recorder_stubs OUTPUT.cpp\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Made from the routine table by recorder_stubs; not edited by hand.\n"
                 "#include \"routine_recorder.h\"\n#include \"routine_table.h\"\n\n");
    for (const ShapeRoutine& r : shaperoutines) {
        std::fprintf(out, "void %s(", r.name);
        for (int i = 0; i < r.arity; ++i) std::fprintf(out, "%sint16_t a%d", i ? ", " : "", i);
        std::fprintf(out, ") { record(\"%s\", {", r.name);
        for (int i = 0; i < r.arity; ++i) std::fprintf(out, "%sa%d", i ? ", " : "", i);
        std::fprintf(out, "}); }\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
