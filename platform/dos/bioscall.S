# intcall(intno, in, out): the one door to the BIOS and DOS.
# Loads the general registers from *in, raises the interrupt, stores the registers, ES and the
# flags into *out. DS is ours before and after; the upper half of ESP is cleared again on return,
# since our code addresses the stack through ESP.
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
        pushw   %ds
        pushw   %es
        movb    8(%ebp), %al
        movb    %al, .Lintno            # CS and DS are one segment
        jmp     .Lflush                 # a jump empties the prefetch queue after the patch
.Lflush:
        movl    12(%ebp), %esi
        movl    (%esi), %eax
        movl    4(%esi), %ebx
        movl    8(%esi), %ecx
        movl    12(%esi), %edx
        movl    20(%esi), %edi
        movl    16(%esi), %esi
        pushl   %ebp
        .byte   0xcd
.Lintno:
        .byte   0
        movzwl  %sp, %esp
        popl    %ebp
        pushfl
        pushl   %esi
        movl    16(%ebp), %esi
        movl    %eax, (%esi)
        movl    %ebx, 4(%esi)
        movl    %ecx, 8(%esi)
        movl    %edx, 12(%esi)
        movl    %edi, 20(%esi)
        popl    %eax
        movl    %eax, 16(%esi)
        movw    %es, %ax
        movw    %ax, 26(%esi)
        movw    %ds, %ax
        movw    %ax, 24(%esi)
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
