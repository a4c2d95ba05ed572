// Real-mode services: one wrapper for every BIOS and DOS call, and the few helpers that reach
// memory outside our segment. FS is the program's window (B800h or A000h), loaded once at start;
// GS is the scratch segment for everything else, loaded only through setgs.
#pragma once

#include <stdint.h>

// Registers in and out of a software interrupt. The layout is known to bioscall.S.
struct BiosRegs {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    uint16_t ds, es;
    uint32_t eflags;
};
static_assert(sizeof(BiosRegs) == 32);

constexpr uint32_t FlagCarry = 0x0001;
constexpr uint32_t FlagZero = 0x0040;

extern "C" void intcall(uint8_t intno, const BiosRegs* in, BiosRegs* out);

// Our own segment (code, data and stack share it) and the PSP's, noted by the start-up code.
extern "C" uint16_t loadsegment;
extern "C" uint16_t pspsegment;

inline BiosRegs regs(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    BiosRegs r{};
    r.eax = ax;
    r.ebx = bx;
    r.ecx = cx;
    r.edx = dx;
    return r;
}

inline BiosRegs call(uint8_t intno, BiosRegs in) {
    BiosRegs out;
    intcall(intno, &in, &out);
    return out;
}

inline void setfs(uint16_t segment) { asm volatile("movw %0, %%fs" : : "rm"(segment) : "memory"); }
inline void setgs(uint16_t segment) { asm volatile("movw %0, %%gs" : : "rm"(segment) : "memory"); }

using FarBytes = volatile uint8_t __attribute__((address_space(256)))*;  // through GS

// The BIOS data area and the fields of it that we read.
namespace biosdata {
constexpr uint16_t Segment = 0x0040;
constexpr uint16_t VideoMode = 0x49;    // byte: the current video mode
constexpr uint16_t Columns = 0x4A;      // word: the screen's width in character columns
constexpr uint16_t TimerTicks = 0x6C;   // word: the low half of the tick count, 18.2 a second
constexpr uint16_t RowsLessOne = 0x84;  // byte: the screen's rows less one (EGA and later)
}  // namespace biosdata

inline uint8_t peek8(uint16_t segment, uint16_t offset) {
    setgs(segment);
    return FarBytes(nullptr)[offset];
}

inline uint16_t peek16(uint16_t segment, uint16_t offset) {
    return uint16_t(peek8(segment, offset) | peek8(segment, uint16_t(offset + 1)) << 8);
}

inline void outw(uint16_t port, uint16_t value) {
    asm volatile("outw %0, %1" : : "a"(value), "Nd"(port));
}

// A "$"-terminated text to standard output, through DOS.
inline void dosprint(const char* text) {
    call(0x21, regs(0x0900, 0, 0, uint16_t(reinterpret_cast<uintptr_t>(text))));
}

// The video BIOS's display combination code of the active display (int 10h, 1A00h), or
// NoDisplayCode from a BIOS older than the VGA's (the MDA's, the CGA's, the EGA's), which does not
// know the call and leaves AL as it was.
namespace display {
constexpr uint8_t NoDisplayCode = 0xFF;
constexpr uint8_t Mda = 0x01, EgaMono = 0x05, VgaMono = 0x07, VgaColor = 0x08, McgaMono = 0x0B,
                  McgaColor = 0x0C;
}  // namespace display

inline uint8_t displaycode() {
    BiosRegs out = call(0x10, regs(0x1A00));
    return uint8_t(out.eax) == 0x1A ? uint8_t(out.ebx) : display::NoDisplayCode;
}

// An interrupt vector: where its handler is.
struct Vector {
    uint16_t offset, segment;
};

inline Vector getvector(uint8_t number) {
    BiosRegs out = call(0x21, regs(uint16_t(0x3500 | number)));
    return Vector{uint16_t(out.ebx), out.es};
}

// Function 25h takes the handler in DS:DX: our DS for ours, the saved segment for an old one.
inline void setvector(uint8_t number, Vector v) {
    BiosRegs in = regs(uint16_t(0x2500 | number), 0, 0, v.offset);
    in.ds = v.segment;
    call(0x21, in);
}

// A handler of ours, in our segment.
inline Vector ours(void (*handler)()) {
    return Vector{uint16_t(reinterpret_cast<uintptr_t>(handler)), loadsegment};
}

// An interrupt handler that only returns (ignore_break.S): the reader's Ctrl-Break, the demo's
// Ctrl-C check.
extern "C" void ignorebreak();

// Ends the program through DOS with an exit status.
[[noreturn]] inline void dosexit(uint8_t status) {
    BiosRegs in = regs(uint16_t(0x4C00 | status));
    intcall(0x21, &in, &in);
    __builtin_unreachable();
}
