// shapeshow's platform on the PC: int 10h for the modes and the "^C" echo, the window at A000h
// through FS, int 16h for the key buffer, int 1Bh and 23h for Ctrl-Break, int 21h to end.
#include "demo_platform.h"
#include "bios.h"
#include "fpu.h"
#include "frame_buffer.h"

extern "C" void breakhandler();

const FrameMemory framebuffer = nullptr;  // offset 0 of segment A000h

namespace {

Vector oldbreak, oldctrlc;  // the handlers we replaced, put back at every exit
bool installed;

// Mode 13h with the default palette at A000h: every VGA, and the MCGA, whose BIOS has the mode too.
bool hasmode13h() {
    using namespace display;
    uint8_t code = displaycode();
    return code == VgaColor || code == VgaMono || code == McgaColor || code == McgaMono;
}

}  // namespace

void setmode(int16_t mode) {
    setfs(0xA000);
    call(0x10, regs(uint16_t(uint8_t(mode))));
}

bool bioskeywaiting() { return (call(0x16, regs(0x0100)).eflags & FlagZero) == 0; }

uint16_t bioskeyread() { return uint16_t(call(0x16, regs(0x0000)).eax); }

void installbreak() {
    // Before anything is changed: on an EGA, a CGA or a monochrome adapter mode 13h does not exist,
    // and the demo would draw blind into memory that is not shown.
    if (!hasmode13h()) {
        dosprint("SHAPESHW needs a VGA or MCGA display.\r\n$");
        dosexit(1);
    }
    choosereal();
    oldbreak = getvector(0x1B);
    oldctrlc = getvector(0x23);
    setvector(0x1B, ours(breakhandler));
    setvector(0x23, ours(ignorebreak));
    installed = true;
}

void removebreak() {
    if (!installed) return;
    setvector(0x1B, oldbreak);
    setvector(0x23, oldctrlc);
    installed = false;
}

void writebreakecho() {
    static const char echo[] = "^C\r\n";
    for (const char* c = echo; *c; ++c) call(0x10, regs(uint16_t(0x0E00 | uint8_t(*c)), 0x000F));
}

void endprogram(uint8_t status) {
    removebreak();
    dosexit(status);
}
