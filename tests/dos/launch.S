# LAUNCH.COM: a test fixture that runs one program and writes its return code to RESULT.TXT.
#
#   LAUNCH A:\SHAPESHW.EXE
#
# The program is started through DOS (int 21h, 4B00h) with an empty command line, and its return
# code taken from DOS (int 21h, 4Dh): shells differ in what they make of a program that ends after
# Ctrl-Break, DOS itself does not. RESULT.TXT holds the code in decimal and the way the program
# ended (0 normally, 1 by Ctrl-C, 2 by a critical error, 3 resident), "255 0" for instance, or
# "EXEC n" when DOS could not start it (n its error code). LAUNCH ends with the same code.
        .code16
        .text
        .globl  _start
_start:
        movw    $stack_top, %sp
        movw    $(stack_top + 15), %bx  # keep the program and its stack, give the rest back
        shrw    $4, %bx
        movb    $0x4a, %ah
        int     $0x21

        movw    $0x81, %si              # the command tail: skip blanks, copy one word
.Lblank:
        lodsb
        cmpb    $' ', %al
        je      .Lblank
        cmpb    $'\t', %al
        je      .Lblank
        movw    $name, %di
.Lword:
        cmpb    $' ', %al
        jbe     .Lnamed
        stosb
        lodsb
        jmp     .Lword
.Lnamed:
        movb    $0, (%di)

        movw    %cs, %ax                # the parameter block's far pointers: all in our segment
        movw    %ax, tail_seg
        movw    %ax, fcb1_seg
        movw    %ax, fcb2_seg
        movw    %sp, saved_sp
        movw    $name, %dx
        movw    $params, %bx
        movw    $0x4b00, %ax
        int     $0x21
        cli                             # DOS 2 kept neither SS nor SP
        movw    %cs, %bx
        movw    %bx, %ss
        movw    %cs:saved_sp, %sp
        sti
        movw    %bx, %ds
        movw    %bx, %es
        cld
        movw    $text, %di
        jnc     .Lran
        pushw   %ax
        movw    $exec_word, %si
        movw    $5, %cx
        rep movsb
        popw    %ax
        xorb    %ah, %ah
        call    decimal
        movb    $1, code
        jmp     .Lwrite
.Lran:
        movb    $0x4d, %ah
        int     $0x21
        movb    %al, code
        pushw   %ax
        xorb    %ah, %ah
        call    decimal
        movb    $' ', %al
        stosb
        popw    %ax
        movb    %ah, %al
        xorb    %ah, %ah
        call    decimal

.Lwrite:
        movb    $'\r', %al
        stosb
        movb    $'\n', %al
        stosb
        movw    $result_name, %dx       # create RESULT.TXT, write, close
        xorw    %cx, %cx
        movb    $0x3c, %ah
        int     $0x21
        jc      .Lend
        movw    %ax, %bx
        movw    $text, %dx
        movw    %di, %cx
        subw    %dx, %cx
        movb    $0x40, %ah
        int     $0x21
        movb    $0x3e, %ah
        int     $0x21
.Lend:
        movb    code, %al
        movb    $0x4c, %ah
        int     $0x21

# AX in decimal at ES:DI, DI moved past it.
decimal:
        movw    $10, %bx
        xorw    %cx, %cx
.Ldigit:
        xorw    %dx, %dx
        divw    %bx
        pushw   %dx
        incw    %cx
        testw   %ax, %ax
        jnz     .Ldigit
.Lput:
        popw    %ax
        addb    $'0', %al
        stosb
        loop    .Lput
        ret

result_name:
        .asciz  "RESULT.TXT"
exec_word:
        .ascii  "EXEC "
empty_tail:
        .byte   0, 0x0d
params:
        .word   0                       # the environment: a copy of ours
        .word   empty_tail
tail_seg:
        .word   0
        .word   0x5c                    # the two FCBs of our PSP
fcb1_seg:
        .word   0
        .word   0x6c
fcb2_seg:
        .word   0
code:
        .byte   0
saved_sp:
        .word   0
name:
        .space  128
text:
        .space  32
        .space  256
stack_top:
