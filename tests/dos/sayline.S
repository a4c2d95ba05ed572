# SAYLINE.COM: a test fixture that writes one line through DOS and ends with 0. Run after a program
# in a batch, it shows whether that program left a Ctrl-Break pending: DOS would then print "^C"
# at its first output and end it there, and the line would not appear.
        .code16
        .text
        .globl  _start
_start:
        movw    $line, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c00, %ax
        int     $0x21

line:
        .ascii  "SAYLINE-WROTE-THIS-LINE\r\n$"
