// The check programs' output on the host: standard output, as bytes.
#include <cstdio>

#include "check_output.h"

void checkopen() {}
void checkwrite(const void* data, uint16_t bytes) { std::fwrite(data, 1, bytes, stdout); }
void checkclose() { std::fflush(stdout); }
void notecursor(bool) {}
