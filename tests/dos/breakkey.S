# BREAKKEY.COM: a test fixture for emulators whose BIOS has no Ctrl-Break. It stays resident on
# int 09h and, after the BIOS has handled a key, turns Ctrl+ScrollLock into what the PC BIOS does
# for Ctrl-Break: empty the key buffer, set the break bit at 0040:0071, leave a 0000h entry, and
# raise int 1Bh.
        .code16
        .text
        .globl  _start
_start:
        jmp     install

old09:  .long   0

int09:
        pushw   %ax
        pushw   %ds
        inb     $0x60, %al              # the scan code stays readable after the BIOS took it
        pushw   %ax
        pushf
        lcall   *%cs:old09
        popw    %ax
        cmpb    $0x46, %al              # ScrollLock made (not released)
        jne     .Ldone
        movw    $0x40, %ax
        movw    %ax, %ds
        testb   $0x04, 0x17             # Ctrl held
        jz      .Ldone
        movw    0x1a, %ax               # empty the buffer: tail = head
        movw    %ax, 0x1c
        orb     $0x80, 0x71
        pushw   %cx
        xorw    %cx, %cx                # the 0000h entry Ctrl-Break leaves
        movb    $0x05, %ah
        int     $0x16
        popw    %cx
        int     $0x1b
.Ldone:
        popw    %ds
        popw    %ax
        iret

install:
        movw    $0x3509, %ax
        int     $0x21
        movw    %bx, old09
        movw    %es, old09 + 2
        movw    $int09, %dx
        movw    $0x2509, %ax
        int     $0x21
        movw    $install + 15, %dx      # PSP and resident part, in paragraphs
        shrw    $4, %dx
        movw    $0x3100, %ax
        int     $0x21
