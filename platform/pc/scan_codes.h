// The PC keyboard with a US layout: where each key sits (its scan code, the high byte of the
// word the BIOS puts in the key ring), the name of its position as a browser reports it and its
// number on the USB keyboard page (which SDL's scancodes are), and the character it types
// without and with Shift. Keys that type nothing have character code 0, as the BIOS gives for
// the cursor and function keys.
//
// The reader's key table (reader/key_table.h) says what some of these keys do; this says what
// every key is. The page gets the positions and scan codes as ScanByCode (page_tables.js).
#pragma once

#include <stddef.h>
#include <stdint.h>

struct PcKey {
    const char* code;  // the position's name: "KeyA", "Digit1", "Numpad7", "ArrowUp"
    uint8_t usage;     // the USB HID usage of the keyboard page
    uint8_t scan;      // the PC scan code
    char normal;       // the character without Shift (with Num Lock on, on the keypad)
    char shifted;      // and with Shift (Num Lock off, on the keypad)
};

extern const PcKey pckeys[];
extern const size_t PcKeyCount;

// The key at a USB usage, or null for one the PC keyboard lacks (or that leaves no entry).
const PcKey* pckeybyusage(uint16_t usage);

// The scan code of the main keyboard's key that types printable ASCII c, with or without Shift;
// 0 for none (and for every control character).
uint8_t typedscan(uint8_t c);

// The BIOS knows one modifier for a key: Alt before Ctrl before Shift.
enum class KeyModifier : uint8_t { None, Shift, Ctrl, Alt };

// F1-F12 (n from 0): each modifier gives the function keys scan codes of their own.
uint8_t functionscan(int n, KeyModifier m);

// A grey key (Home ... Delete: the cursor block's, not the keypad's) with Ctrl or Alt has a scan
// code of its own; with Shift or nothing, and any other key, keeps scan.
uint8_t greyscan(uint8_t scan, KeyModifier m);

// A main-block key with Alt: its scan code alone, but the top row (1 ... =) has scan codes of its
// own (78h-83h) and the space bar keeps its space. 0 for scan 0.
uint16_t altword(uint8_t scan);
