# The floppy's boot sector. The disk holds no system: started from it, the PC shows what the disk
# is and how to use it, waits for a key, and then starts from the first hard disk as though the
# floppy had not been there (or, without one, hands over to the BIOS's own no-system path,
# int 18h). The formatter writes the geometry into the parameter block below (mformat -B).
        .code16
        .text
        .globl  _start
_start:
        jmp     begin
        nop
        # The BIOS parameter block of a 1.44 MB floppy, FAT12; mformat rewrites the geometry.
        .ascii  "ISSUE1  "              # OEM name
        .word   512                     # bytes per sector
        .byte   1                       # sectors per cluster
        .word   1                       # reserved sectors
        .byte   2                       # FATs
        .word   224                     # root directory entries
        .word   2880                    # sectors
        .byte   0xf0                    # media
        .word   9                       # sectors per FAT
        .word   18                      # sectors per track
        .word   2                       # heads
        .long   0                       # hidden sectors
        .long   0                       # sectors, when more than 65535
        .byte   0                       # drive
        .byte   0
        .byte   0x29                    # extended block signature
        .long   0x19940101              # serial number
        .ascii  "ISSUE1     "           # label
        .ascii  "FAT12   "

begin:
        cli
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        movw    $0x7c00, %sp
        sti
        cld
        movw    $0x0003, %ax            # a clear 80 x 25 colour text screen
        int     $0x10
        movw    $message, %si
        call    say
        xorb    %ah, %ah                # wait for a key
        int     $0x16

        # Out of the way of the hard disk's boot sector, which loads where we are now.
        movw    $0x7c00, %si
        movw    $0x0600, %di
        movw    $256, %cx
        rep movsw
        ljmp    $0, $(moved - _start + 0x0600)
moved:
        movw    $3, %bp                 # three tries, as a drive may need to spin up
.Lread:
        movw    $0x0201, %ax            # read one sector: cylinder 0, head 0, sector 1
        movw    $0x0001, %cx
        movw    $0x0080, %dx
        movw    $0x7c00, %bx
        int     $0x13
        jnc     .Lloaded
        xorb    %ah, %ah                # reset the drive and try again
        int     $0x13
        decw    %bp
        jnz     .Lread
        jmp     .Lnone
.Lloaded:
        cmpw    $0xaa55, 0x7dfe
        jne     .Lnone
        movb    $0x80, %dl
        ljmp    $0, $0x7c00
.Lnone:
        int     $0x18

# The zero-terminated text at DS:SI, through the BIOS's teletype output.
say:
        lodsb
        testb   %al, %al
        jz      .Lsaid
        movb    $0x0e, %ah
        movw    $0x0007, %bx
        int     $0x10
        jmp     say
.Lsaid:
        ret

message:
        .ascii  "THE SEGMENT:OFFSET DISK MAGAZINE, issue 1\r\n\r\n"
        .ascii  "This is the issue's data disk; it does not start a PC. Start DOS,\r\n"
        .ascii  "put this disk in drive A: and type\r\n\r\n"
        .ascii  "    A:ISSUEVW     to read the issue\r\n"
        .ascii  "    A:SHAPESHW    to run the mode 13h demo\r\n\r\n"
        .asciz  "Press a key to start from the hard disk.\r\n"

        .org    510
        .word   0xaa55
