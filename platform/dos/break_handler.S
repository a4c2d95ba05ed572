# The Ctrl-Break handler of shapeshow (int 1Bh): it only sets the break flag, which lives in our
# segment, reached through CS since DS may be anybody's when the keyboard interrupt runs.
# Its int 23h handler, which ignores DOS's Ctrl-C check (the driver's break check decides), is
# ignorebreak (ignore_break.S).
        .code16
        .text
        .globl  breakhandler
breakhandler:
        movb    $1, %cs:breakflag
        iret
