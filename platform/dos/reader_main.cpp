// ISSUEVW's entry on the PC: a colour display or nothing, and the reader's core run with
// Ctrl-Break kept from DOS.
//
// The BIOS answers Ctrl-Break by emptying its key buffer, leaving a 0000h word in it and calling
// int 1Bh, where DOS's own handler notes the break for DOS's next Ctrl-C check. The reader never
// gives DOS that chance (it reads its keys from the BIOS), so the break would outlive it, and DOS
// would end the next program at its first output with "^C". Our int 1Bh handler takes the break
// and does nothing with it; the 0000h word is not one of the reader's keys, which it ignores.
// DOS does not put int 1Bh back when a program ends: the old handler returns before we do.
#include "bios.h"
#include "contents_menu.h"

namespace {

// A monochrome adapter (the MDA, a Hercules card, an EGA on a monochrome display) keeps its text
// at B000h and has no colour text mode; every other adapter has mode 3 at B800h. The VGA's BIOS
// names the display; an EGA's answers the EGA information call (int 10h, 12h, BL = 10h) with BH 1
// for monochrome; below that the BIOS equipment word tells the initial mode, 11b for 80 x 25
// monochrome.
bool monochrome() {
    using namespace display;
    uint8_t code = displaycode();
    if (code != NoDisplayCode) return code == Mda || code == EgaMono;
    BiosRegs ega = call(0x10, regs(0x1200, 0x0010));
    if (uint8_t(ega.ebx) != 0x10) return uint8_t(ega.ebx >> 8) == 1;
    return (call(0x11, regs(0)).eax & 0x30) == 0x30;
}

}  // namespace

int main() {
    if (monochrome()) {
        dosprint("ISSUEVW needs a colour display (CGA, EGA or VGA).\r\n$");
        return 1;
    }
    Vector dosbreak = getvector(0x1B);
    setvector(0x1B, ours(ignorebreak));
    int16_t status = issueview(issue);
    setvector(0x1B, dosbreak);
    return status;
}
