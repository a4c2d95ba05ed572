// The BIOS keyboard's ring of key words, as the PC keeps it in its data area: sixteen word slots,
// of which fifteen can hold entries, so that a full ring is told apart from an empty one; a key
// typed into a full ring is dropped (the PC beeps). An entry is the word the keyboard read
// returns: the scan code high, the character code low. Ctrl-Break empties the ring and leaves a
// 0000h entry, after setting the break flag when a program has put its handler in place.
//
// Plain data at fixed offsets: a page's script fills the ring of a WebAssembly module in place,
// at the offsets platform/web/page_tables.cpp writes out from here.
#pragma once

#include <stdint.h>

constexpr uint32_t KeyRingSlots = 16;
constexpr uint32_t KeyRingEntries = KeyRingSlots - 1;

struct KeyRing {
    uint16_t slots[KeyRingSlots];
    uint32_t head;           // entries taken since the ring was empty at the start
    uint32_t tail;           // entries put since then; the entry waiting next is slots[head % 16]
    uint8_t breakinstalled;  // a program's Ctrl-Break handler is in place

    uint32_t waiting() const { return tail - head; }

    // False, and nothing stored, when the ring is full.
    bool put(uint16_t word) {
        if (waiting() >= KeyRingEntries) return false;
        slots[tail % KeyRingSlots] = word;
        ++tail;
        return true;
    }

    // The oldest entry, taken out; only when one is waiting.
    uint16_t take() { return slots[head++ % KeyRingSlots]; }

    // What the keyboard interrupt does after Ctrl-Break: the ring emptied, the 0000h entry left.
    void leavebreak() {
        head = tail;
        put(0);
    }

    // Ctrl-Break pressed: the handler, when installed, sets flag; then the ring as above.
    void ctrlbreak(volatile uint8_t& flag) {
        if (breakinstalled) flag = 1;
        leavebreak();
    }
};
