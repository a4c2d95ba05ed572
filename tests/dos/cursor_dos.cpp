// The screen check's note of the hardware cursor on DOS: each time the reader waits for a key,
// what the colour adapter's CRT controller holds, read back through its ports, as a line of
// CURSOR.TXT: the rows in use, the cursor start register (0Ah, bit 5 turns the cursor off), the
// start address of the page shown (0Ch-0Dh) and the cursor's location (0Eh-0Fh).
#include "bios.h"
#include "check_output.h"
#include "dos_file.h"
#include "text_console.h"

namespace {

constexpr uint16_t CrtcIndexPort = 0x3D4, CrtcDataPort = 0x3D5;

uint8_t crtc(uint8_t index) {
    uint8_t value;
    asm volatile("outb %0, %1" : : "a"(index), "Nd"(CrtcIndexPort));
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(CrtcDataPort));
    return value;
}

uint16_t crtcword(uint8_t high) { return uint16_t(crtc(high) << 8 | crtc(uint8_t(high + 1))); }

uint16_t handle;

}  // namespace

void notecursor(bool last) {
    if (!handle) handle = dosfilecreate("CURSOR.TXT");
    char line[32];
    char* p = writedecimal(line, uint16_t(screenrows), 0);
    p = writedecimal(p, crtc(0x0A), 4);
    p = writedecimal(p, crtcword(0x0C), 6);
    p = writedecimal(p, crtcword(0x0E), 6);
    *p++ = '\r';
    *p++ = '\n';
    if (handle) dosfilewrite(handle, line, uint16_t(p - line));
    if (last && handle) dosfileclose(handle);
}
