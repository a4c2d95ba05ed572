/* The DOS compiler's <conio.h>: SHAPES.C uses only getch, in its main. */
