# An interrupt handler that does nothing and returns: the reader's Ctrl-Break handler (int 1Bh),
# which keeps the break from DOS, and the demo's Ctrl-C handler (int 23h), which lets DOS's check
# go on without ending the program.
        .code16
        .text
        .globl  ignorebreak
ignorebreak:
        iret
