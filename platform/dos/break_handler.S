# The Ctrl-Break handler of shapeshow (int 1Bh): it only sets the break flag, which lives in our
# segment, reached through CS since DS may be anybody's when the keyboard interrupt runs.
# The int 23h handler ignores DOS's Ctrl-C check: the driver's break check decides.
        .code16
        .text
        .globl  breakhandler, ctrlchandler
breakhandler:
        movb    $1, %cs:breakflag
        iret
ctrlchandler:
        iret
