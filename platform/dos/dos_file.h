// Writing a file through DOS, for the check programs: create (or truncate), write, close.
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
