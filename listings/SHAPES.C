/* SHAPES.C: the thirteen drawing routines of SHAPESHW, in the C of "VGA Mode 13h
   programming", all three instalments, by Retrace. They draw the demo's pixels exactly.

   16-bit C: int is 16 bits, as in every DOS compiler. Compiled as it stands
   (tcc shapes.c) it draws one shape of each kind and waits for a key; compile it
   with NOMAIN defined (tcc -DNOMAIN -c shapes.c) to put the routines into your
   own program. Coordinates may lie off the screen: every pixel passes putpixel's
   test or putrow's clipping. Radii below 1 count as 1, and the fixed-point walks
   stop at 511, where 64 * r + 32 still fits an int. */

#include <dos.h>
#include <conio.h>

typedef unsigned char byte;
typedef unsigned int word;

byte far *screen = (byte far *)MK_FP(0xA000, 0);

/* ---- Part 1: one pixel ---- */

/* Unsigned tests, so negative coordinates fail them too. */
void putpixel(int x, int y, int color)
{
    if ((word)x < 320 && (word)y < 200)
        screen[((word)y << 8) + ((word)y << 6) + (word)x] = (byte)color;
}

/* ---- Part 2: rows, lines and rectangles ---- */

/* Row y from x1 to x2, ends in either order, clipped to the screen. The ends are
   clipped signed, so a run from -20 starts at column 0. The run is filled by words
   with the colour in both bytes, from its first pixel on: a word at an odd address
   is no fault on any 8086, only a bus cycle slower. An odd last pixel gets a byte. */
void putrow(int x1, int x2, int y, int color)
{
    int t;
    word n, w;
    word far *q;
    if ((word)y >= 200) return;
    if (x1 > x2) { t = x1; x1 = x2; x2 = t; }
    if (x2 < 0 || x1 > 319) return;
    if (x1 < 0) x1 = 0;
    if (x2 > 319) x2 = 319;
    q = (word far *)(screen + (word)y * 320 + (word)x1);
    n = (word)(x2 - x1 + 1);
    w = (byte)color;
    w |= w << 8;
    for (t = n >> 1; t != 0; t--) *q++ = w;
    if (n & 1) *(byte far *)q = (byte)color;
}

/* The walk starts at (x1, y1) and never swaps its ends. The error term starts at
   minus half the difference of the deltas, divided, not shifted (5 gives -2), and
   is tested before the minor delta is added. The differences must fit an int. */
void line(int x1, int y1, int x2, int y2, int color)
{
    int dx = x2 - x1, dy = y2 - y1;
    int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int x = x1, y = y1, err;
    if (adx > ady) {
        err = -((adx - ady) / 2);
        while (x != x2) {
            putpixel(x, y, color);
            if (err >= 0) { err -= adx; y += sy; }
            err += ady; x += sx;
        }
    } else {
        err = -((ady - adx) / 2);
        while (y != y2) {
            putpixel(x, y, color);
            if (err >= 0) { err -= ady; x += sx; }
            err += adx; y += sy;
        }
    }
    putpixel(x, y, color);
}

/* The same walk with putpixel's test and store in place: no call per pixel. */
void fastline(int x1, int y1, int x2, int y2, int color)
{
    int dx = x2 - x1, dy = y2 - y1;
    int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int x = x1, y = y1, err;
    byte c = (byte)color;
    if (adx > ady) {
        err = -((adx - ady) / 2);
        for (;;) {
            if ((word)x < 320 && (word)y < 200)
                screen[((word)y << 8) + ((word)y << 6) + (word)x] = c;
            if (x == x2) break;
            if (err >= 0) { err -= adx; y += sy; }
            err += ady; x += sx;
        }
    } else {
        err = -((ady - adx) / 2);
        for (;;) {
            if ((word)x < 320 && (word)y < 200)
                screen[((word)y << 8) + ((word)y << 6) + (word)x] = c;
            if (y == y2) break;
            if (err >= 0) { err -= ady; x += sx; }
            err += adx; y += sy;
        }
    }
}

/* Top, bottom, left, right; the corners as given, each drawn twice. */
void rectangle(int x1, int y1, int x2, int y2, int color)
{
    fastline(x1, y1, x2, y1, color);
    fastline(x1, y2, x2, y2, color);
    fastline(x1, y1, x1, y2, color);
    fastline(x2, y1, x2, y2, color);
}

/* Both fills go from the smaller y to the larger and test for the last row after
   drawing it, so a y2 of 32767 still ends the loop. */
void simplefillrect(int x1, int y1, int x2, int y2, int color)
{
    int y, t;
    if (y1 > y2) { t = y1; y1 = y2; y2 = t; }
    for (y = y1;; y++) {
        fastline(x1, y, x2, y, color);
        if (y == y2) break;
    }
}

void fillrect(int x1, int y1, int x2, int y2, int color)
{
    int y, t;
    if (y1 > y2) { t = y1; y1 = y2; y2 = t; }
    for (y = y1;; y++) {
        putrow(x1, x2, y, color);
        if (y == y2) break;
    }
}

/* ---- Part 3: circles and ellipses ---- */

/* The whole turn in reals: 44 * r / 7 points, a little short of 2 pi r. Up to
   radius 744, where 44 * r still fits an int. */
void realcircle(int x, int y, int r, int color)
{
    double fx, fy;
    int i, n;
    if (r < 1) r = 1;
    if (r > 744) r = 744;
    fx = 0; fy = r;
    n = 44 * r / 7;
    for (i = 0; i < n; i++) {
        putpixel((int)(x + fx), (int)(y + fy), color);  /* truncates the coordinate */
        fx += fy / r;
        fy -= fx / r;
    }
}

/* The radius of the fixed-point walks: 1 to 511, where 64 * r + 32 still fits. */
static int fixedradius(int r)
{
    return r < 1 ? 1 : r > 511 ? 511 : r;
}

/* The whole turn in 10.6 fixed point: ix and iy hold 64 times the offset. */
void fixedcircle(int x, int y, int r, int color)
{
    int ix, iy, i, n;
    r = fixedradius(r);
    ix = 0;  iy = r << 6;                /* straight below the centre */
    n = 44 * r / 7;
    for (i = 0; i < n; i++) {
        putpixel(x + ix / 64, y + iy / 64, color);    /* truncates the offset */
        ix += iy / r;  iy -= ix / r;     /* the step, in that order */
    }
}

/* One eighth, from the bottom to the diagonal, plotted eight ways. Offsets are
   rounded: add a half, then shift as an unsigned value. */
void circle(int x, int y, int r, int color)
{
    int ix, iy, a, b;
    r = fixedradius(r);
    ix = 0;  iy = r << 6;
    do {
        a = (word)(ix + 32) >> 6;
        b = (word)(iy + 32) >> 6;
        putpixel(x + a, y + b, color);  putpixel(x - a, y + b, color);
        putpixel(x + a, y - b, color);  putpixel(x - a, y - b, color);
        putpixel(x + b, y + a, color);  putpixel(x - b, y + a, color);
        putpixel(x + b, y - a, color);  putpixel(x - b, y - a, color);
        ix += iy / r;  iy -= ix / r;
    } while (b > a);                     /* a, b of this pass */
}

/* circle's walk with four rows for its eight pixels. */
void simplefillcircle(int x, int y, int r, int color)
{
    int ix, iy, a, b;
    r = fixedradius(r);
    ix = 0;  iy = r << 6;
    do {
        a = (word)(ix + 32) >> 6;
        b = (word)(iy + 32) >> 6;
        putrow(x - a, x + a, y + b, color);
        putrow(x - a, x + a, y - b, color);
        putrow(x - b, x + b, y + a, color);
        putrow(x - b, x + b, y - a, color);
        ix += iy / r;  iy -= ix / r;
    } while (b > a);
}

/* One step ahead: an outer row is drawn only on the last pass with its b. */
void fillcircle(int x, int y, int r, int color)
{
    int ix, iy, a, b, na, nb;
    r = fixedradius(r);
    ix = 0;  iy = r << 6;
    na = 0;  nb = r;                     /* a, b of pass 1 */
    do {
        a = na;  b = nb;
        ix += iy / r;  iy -= ix / r;
        na = (word)(ix + 32) >> 6;       /* where the next pass lands */
        nb = (word)(iy + 32) >> 6;
        putrow(x - b, x + b, y + a, color);
        putrow(x - b, x + b, y - a, color);
        if (b != nb) {                   /* last chance for this row */
            putrow(x - a, x + a, y + b, color);
            putrow(x - a, x + a, y - b, color);
        }
    } while (b > a);
}

/* v * minor / major, the product in a long. */
static int squeeze(int v, int minor, int major)
{
    return (int)((long)v * minor / major);
}

/* The circle of the larger radius, walked as in circle, with the offsets along
   the other axis squeezed: rx > ry walks rx (x-major), otherwise ry. */
void ellipse(int x, int y, int rx, int ry, int color)
{
    int ix, iy, a, b, c, d, major, minor;
    rx = fixedradius(rx);
    ry = fixedradius(ry);
    major = rx > ry ? rx : ry;
    minor = rx > ry ? ry : rx;
    ix = 0;  iy = major << 6;
    do {
        a = (word)(ix + 32) >> 6;
        b = (word)(iy + 32) >> 6;
        c = squeeze(a, minor, major);
        d = squeeze(b, minor, major);
        if (rx > ry) {
            putpixel(x + a, y + d, color);  putpixel(x - a, y + d, color);
            putpixel(x + a, y - d, color);  putpixel(x - a, y - d, color);
            putpixel(x + b, y + c, color);  putpixel(x - b, y + c, color);
            putpixel(x + b, y - c, color);  putpixel(x - b, y - c, color);
        } else {
            putpixel(x + c, y + b, color);  putpixel(x - c, y + b, color);
            putpixel(x + c, y - b, color);  putpixel(x - c, y - b, color);
            putpixel(x + d, y + a, color);  putpixel(x - d, y + a, color);
            putpixel(x + d, y - a, color);  putpixel(x - d, y - a, color);
        }
        ix += iy / major;  iy -= ix / major;
    } while (b > a);
}

/* fillcircle squeezed alike. The outer rows wait for their row to move: d when
   x-major, b itself when y-major. */
void fillellipse(int x, int y, int rx, int ry, int color)
{
    int ix, iy, a, b, c, d, na, nb, nc, nd, major, minor;
    rx = fixedradius(rx);
    ry = fixedradius(ry);
    major = rx > ry ? rx : ry;
    minor = rx > ry ? ry : rx;
    ix = 0;  iy = major << 6;
    na = 0;  nb = major;
    nc = 0;  nd = squeeze(nb, minor, major);
    do {
        a = na;  b = nb;  c = nc;  d = nd;
        ix += iy / major;  iy -= ix / major;
        na = (word)(ix + 32) >> 6;
        nb = (word)(iy + 32) >> 6;
        nc = squeeze(na, minor, major);
        nd = squeeze(nb, minor, major);
        if (rx > ry) {
            putrow(x - b, x + b, y + c, color);
            putrow(x - b, x + b, y - c, color);
            if (d != nd) {
                putrow(x - a, x + a, y + d, color);
                putrow(x - a, x + a, y - d, color);
            }
        } else {
            putrow(x - d, x + d, y + a, color);
            putrow(x - d, x + d, y - a, color);
            if (b != nb) {
                putrow(x - c, x + c, y + b, color);
                putrow(x - c, x + c, y - b, color);
            }
        }
    } while (b > a);
}

#ifndef NOMAIN
static void setmode(int mode)
{
    union REGS r;
    r.x.ax = mode;
    int86(0x10, &r, &r);
}

int main(void)
{
    setmode(0x13);
    putpixel(20, 20, 15);
    line(10, 40, 90, 70, 14);
    fastline(10, 70, 90, 40, 13);
    rectangle(110, 20, 200, 80, 12);
    simplefillrect(120, 30, 150, 70, 11);
    fillrect(160, 30, 190, 70, 10);
    realcircle(250, 50, 30, 9);
    fixedcircle(40, 140, 30, 40);
    circle(110, 140, 30, 44);
    simplefillcircle(180, 140, 25, 48);
    fillcircle(250, 140, 25, 52);
    ellipse(80, 180, 60, 12, 56);
    fillellipse(240, 180, 60, 12, 60);
    getch();
    setmode(3);
    return 0;
}
#endif
