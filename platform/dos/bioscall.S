# intcall(intno, in, out): the one door to the BIOS and DOS.
# Loads the general registers and DS from *in (DS = 0 in *in means ours), raises the interrupt,
# and stores the registers, DS, ES and the flags into *out. Our DS and ES are back on return,
# and the upper half of ESP is cleared again, since our code addresses the stack through ESP.
        .code16
        .text
        .globl  intcall
        .type   intcall, @function
intcall:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %ds                     # -14(%ebp)
        pushw   %es                     # -16(%ebp)
        movb    8(%ebp), %al
        movb    %al, .Lintno            # CS and DS are one segment
        jmp     .Lflush                 # a jump empties the prefetch queue after the patch
.Lflush:
        movl    12(%ebp), %esi
        movw    24(%esi), %ax
        testw   %ax, %ax
        jnz     .Lhaveds
        movw    %ds, %ax
.Lhaveds:
        pushw   %ax
        movl    (%esi), %eax
        movl    4(%esi), %ebx
        movl    8(%esi), %ecx
        movl    12(%esi), %edx
        movl    20(%esi), %edi
        movl    16(%esi), %esi
        popw    %ds
        pushl   %ebp
        .byte   0xcd
.Lintno:
        .byte   0
        movzwl  %sp, %esp
        popl    %ebp
        pushfl
        pushw   %ds
        movw    -14(%ebp), %ds          # ours again, to reach *out
        pushl   %esi
        movl    16(%ebp), %esi
        movl    %eax, (%esi)
        movl    %ebx, 4(%esi)
        movl    %ecx, 8(%esi)
        movl    %edx, 12(%esi)
        movl    %edi, 20(%esi)
        popl    %eax
        movl    %eax, 16(%esi)
        popw    %ax
        movw    %ax, 24(%esi)
        movw    %es, %ax
        movw    %ax, 26(%esi)
        popl    %eax
        movl    %eax, 28(%esi)
        popw    %es
        popw    %ds
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        cld
        retl
        .size   intcall, . - intcall
