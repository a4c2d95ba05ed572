// The check programs' output on DOS: one file in the current directory.
#include "check_output.h"
#include "dos_file.h"

#ifndef CHECK_FILE
#error "CHECK_FILE names the output file"
#endif

namespace {
uint16_t handle;
}

void checkopen() { handle = dosfilecreate(CHECK_FILE); }
void checkwrite(const void* data, uint16_t bytes) {
    if (handle) dosfilewrite(handle, data, bytes);
}
void checkclose() {
    if (handle) dosfileclose(handle);
    handle = 0;
}
