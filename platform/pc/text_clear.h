// The BIOS's clear of the colour text screen (scroll up with line count 0, attribute 07h): every
// cell a space in light grey on black. For the editions whose text buffer is ordinary memory.
#pragma once

#include <stdint.h>

inline void cleartext(uint8_t* buffer, uint16_t bytes) {
    for (uint16_t i = 0; i + 1 < bytes; i += 2) {
        buffer[i] = ' ';
        buffer[i + 1] = 0x07;
    }
}
