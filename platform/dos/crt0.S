# Start-up of both DOS programs. DOS enters with CS:IP and SS:SP from the EXE header (both in our
# one segment) and DS = ES = the PSP. We check for a 386 before the first 32-bit instruction,
# make DS and ES our segment, call main and end with its result as the exit status.
        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    %ds, %bx                # the PSP, kept in BX until DS is ours
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es

        # An 8086 or 8088 keeps FLAGS bits 12-15 set; a 286 in real mode keeps them clear.
        # The test writes FLAGS, so the caller's flags (interrupts enabled among them) are kept
        # aside and put back whatever it finds.
        pushf
        pushf
        popw    %ax
        andw    $0x0fff, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        andw    $0xf000, %ax
        cmpw    $0xf000, %ax
        je      .Lnot386
        orw     $0xf000, %ax
        pushw   %ax
        popf
        pushf
        popw    %ax
        testw   $0xf000, %ax
        jz      .Lnot386
        popf

        # A 386 from here on.
        movzwl  %sp, %esp
        movw    %bx, pspsegment
        movw    %cs, loadsegment
        cld
        calll   _Z4mainv                # int main(): freestanding, so an ordinary C++ name
        movb    $0x4c, %ah              # exit status in AL
        int     $0x21

.Lnot386:
        popf
        movw    $.Lneed386, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21

.Lneed386:
        .ascii  "This program needs a 386 or better.\r\n$"

        .bss
        .globl  loadsegment, pspsegment
        .p2align 1
loadsegment:
        .skip   2
pspsegment:
        .skip   2
