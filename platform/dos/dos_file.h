// Writing a file through DOS, for the check programs and the benchmarks: create (or truncate),
// write, close, and numbers written out as text for their tables.
#pragma once

#include <stdint.h>

#include "bios.h"

// Returns the handle, or 0 if the file could not be made.
inline uint16_t dosfilecreate(const char* name) {
    BiosRegs r = call(0x21, regs(0x3C00, 0, 0, uint16_t(reinterpret_cast<uintptr_t>(name))));
    return (r.eflags & FlagCarry) ? 0 : uint16_t(r.eax);
}

inline void dosfilewrite(uint16_t handle, const void* data, uint16_t bytes) {
    call(0x21, regs(0x4000, handle, bytes, uint16_t(reinterpret_cast<uintptr_t>(data))));
}

inline void dosfileclose(uint16_t handle) { call(0x21, regs(0x3E00, handle)); }

// v in decimal at out, right-aligned in width columns (as wide as it needs when that is wider);
// returns the end.
inline char* writedecimal(char* out, uint32_t v, int width) {
    char digits[12];
    int n = 0;
    do digits[n++] = char('0' + v % 10);
    while (v /= 10);
    for (int i = n; i < width; ++i) *out++ = ' ';
    while (n) *out++ = digits[--n];
    return out;
}
