// Is there a floating-point unit? The no-wait forms answer safely on a machine without one: the
// status word written by fnstsw stays as we left it.
#pragma once

#include <stdint.h>

inline bool hasfpu() {
    volatile uint16_t status = 0x5a5a;
    asm volatile("fninit\n\tfnstsw %0" : "+m"(status));
    return (status & 0xff) == 0;
}
