// Bringing a fresh run of the reader back to where an earlier one was, for an edition that refits
// it to a new row count (the reader's rows are fixed for a run): the fresh run is given, one at a
// time, the keys that this chooses from the state it tells before each key wait (tellstate),
// with nothing shown until it is there.
#pragma once

#include "text_console.h"

// The key that takes a reader at state at (on rows screen rows) one step nearer to the place
// target (a state an earlier run told), or 0 once it is there: Down or Up to the entry, Enter,
// then whole pages while the top row is a page or more away, then single rows. No key meets a
// clamp (a page is turned only while the target, a row the reader has shown, is a page or more
// away), so the reader arrives exactly, and each key moves it (at most menuentries + rowcount /
// rows
// + rows keys in all).
KeyCode keytowards(const ReaderState& at, const ReaderState& target, int16_t rows);

// More keys than any place needs: a refit that has given this many has met a fault.
constexpr long MaxRefitKeys = 65536;
