// Is there a floating-point unit? The no-wait forms answer safely on a machine without one: the
// status word written by fnstsw stays as we left it.
#pragma once

#include <stdint.h>

#include "circles.h"

inline bool hasfpu() {
    volatile uint16_t status = 0x5a5a;
    asm volatile("fninit\n\tfnstsw %0" : "+m"(status));
    return (status & 0xff) == 0;
}

// After fninit the coprocessor rounds to 64 significant bits; the host's double, which
// realcircle's points are checked against, rounds to 53. Precision control 10b makes each
// addition, subtraction and division round as double does; every exception stays masked.
inline void setdoubleprecision() {
    const uint16_t control = 0x027f;
    asm volatile("fldcw %0" : : "m"(control));
}

// realcircle on the coprocessor when there is one, in the 48-bit real otherwise: called once at
// start, before anything is drawn.
inline void choosereal() {
    if (hasfpu())
        setdoubleprecision();
    else
        realinsoftware = true;
}
