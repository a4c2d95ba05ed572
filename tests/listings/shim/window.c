/* The window at A000:0000 of the shim's MK_FP (dos.h): an array of the listing's module. */
unsigned char listing_window[65536];
