// The reader's console on the PC: the BIOS data area, int 10h, the CRT controller and the colour
// text buffer at B800h (through FS). The keyboard is in reader_keyboard.cpp, so that a check
// build can put a scripted one in its place.
#include "bios.h"
#include "text_console.h"

const TextMemory textbuffer = nullptr;  // offset 0 of segment B800h

namespace {
constexpr uint16_t ColourTextSegment = 0xB800;
constexpr int16_t ColourTextRows = 25;  // mode 3, set when another mode is found

// The CRT controller of a colour adapter: its index port (the data port follows it, so one word
// out writes index and value) and the cursor location's high byte. A high byte of 20h puts the
// cursor at cell 2000h, past the end of every text page.
constexpr uint16_t CrtcIndexPort = 0x3D4;
constexpr uint8_t CrtcCursorLocationHigh = 0x0E;
constexpr uint8_t CursorPastThePage = 0x20;

}  // namespace

int16_t initscreen() {
    setfs(ColourTextSegment);  // the text buffer, for the whole run
    uint8_t mode = peek8(biosdata::Segment, biosdata::VideoMode);
    uint16_t columns = peek16(biosdata::Segment, biosdata::Columns);
    if (mode <= 3 && columns == 80) {
        call(0x10, regs(0x0500));                          // display page 0
        call(0x10, regs(0x0600, 0x0700, 0x0000, 0x4F4F));  // blank rows 0-79, columns 0-79
        int16_t rows = int16_t(peek8(biosdata::Segment, biosdata::RowsLessOne) + 1);
        // The clear and the save area cover 80 rows; a taller screen is used to its 80th row.
        return rows > MaxScreenRows ? MaxScreenRows : rows;
    }
    call(0x10, regs(0x0003));
    return ColourTextRows;
}

void hidecursor() {
    outw(CrtcIndexPort, uint16_t(CursorPastThePage << 8 | CrtcCursorLocationHigh));
}

void tellstate(const ReaderState&) {}  // the PC shows the screen, and nothing else reads it

namespace {

// The block moves: string moves four bytes at a time (the 386's movsd and stosd, the operand-size
// prefix in real mode), then the odd bytes. The compiler's code takes DS and ES for our segment:
// a move puts them back before it ends.

// bytes bytes from fromsegment:from to tosegment:to (DS:SI to ES:DI).
void move(uint16_t fromsegment, uint16_t from, uint16_t tosegment, uint16_t to, uint16_t bytes) {
    uint16_t dwords = uint16_t(bytes >> 2);
    uint16_t rest = uint16_t(bytes & 3);
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %[tosegment], %%es\n\t"
        "movw %[fromsegment], %%ds\n\t"
        "rep movsl\n\t"
        "movw %[rest], %%cx\n\t"
        "rep movsb\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+S"(from), "+D"(to), "+c"(dwords)
        : [fromsegment] "r"(fromsegment), [tosegment] "r"(tosegment), [rest] "r"(rest)
        : "memory");
}

uint16_t near(const void* p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void copyimage(ImageRef image, uint32_t offset, uint16_t screenoffset, uint16_t bytes) {
    // The image's rows lie past our 64 KiB: a paragraph number for the segment, the rest as offset.
    // From there a page (at most 12,800 bytes) never runs past the segment's end.
    uint32_t linear = uint32_t(reinterpret_cast<uintptr_t>(image)) + offset;
    move(uint16_t(loadsegment + (linear >> 4)), uint16_t(linear & 15), ColourTextSegment,
         screenoffset, bytes);
}

void copytotext(uint16_t at, const uint8_t* from, uint16_t bytes) {
    move(loadsegment, near(from), ColourTextSegment, at, bytes);
}

void copyfromtext(uint8_t* to, uint16_t at, uint16_t bytes) {
    move(ColourTextSegment, at, loadsegment, near(to), bytes);
}

void zerotext(uint16_t at, uint16_t bytes) {  // stored at ES:DI from EAX
    uint16_t dwords = uint16_t(bytes >> 2);
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "rep stosl\n\t"
        "movw %[rest], %%cx\n\t"
        "rep stosb\n\t"
        "popw %%es"
        : "+D"(at), "+c"(dwords)
        : "a"(uint32_t(0)), [segment] "r"(ColourTextSegment), [rest] "r"(uint16_t(bytes & 3))
        : "memory");
}
