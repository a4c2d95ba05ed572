/* The DOS compiler's <dos.h>, as much of it as SHAPES.C needs on the host: no far pointers, and
   the window at A000:0000 is an array of the module (window.c). */
#define far
extern unsigned char listing_window[65536];
#define MK_FP(segment, offset) (listing_window + (offset))
