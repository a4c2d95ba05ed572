// The reader's keyboard on the PC: int 16h, function 00h, which waits for a key.
#include "bios.h"
#include "text_console.h"

KeyCode getkey() { return KeyCode(call(0x16, regs(0x0000)).eax); }
