// The BIOS key ring: first in, first out across the end of its slots, fifteen entries at most,
// and Ctrl-Break's empty ring with the 0000h entry.
#include <gtest/gtest.h>

#include "key_ring.h"

namespace {

TEST(KeyRing, HoldsFifteenEntriesInOrderAcrossTheEndOfItsSlots) {
    // Counters started just below their wrap as well: only their difference may matter.
    for (uint32_t start : {0u, 0xFFFFFFF8u}) {
        KeyRing ring{};
        ring.head = ring.tail = start;
        for (uint16_t round = 0; round < 3; ++round) {
            for (uint16_t i = 0; i < KeyRingEntries; ++i) EXPECT_TRUE(ring.put(uint16_t(round * 100 + i)));
            EXPECT_FALSE(ring.put(0xFFFF)) << "a sixteenth entry is dropped";
            EXPECT_EQ(ring.waiting(), KeyRingEntries);
            for (uint16_t i = 0; i < KeyRingEntries; ++i) EXPECT_EQ(ring.take(), round * 100 + i);
            EXPECT_EQ(ring.waiting(), 0u);
        }
    }
}

TEST(KeyRing, CtrlBreakLeavesOnlyTheZeroEntryAndSetsTheFlagOnlyForAnInstalledHandler) {
    for (uint8_t installed : {0, 1}) {
        KeyRing ring{};
        ring.breakinstalled = installed;
        for (int i = 0; i < 20; ++i) ring.put(0x1E61);  // a full ring: Ctrl-Break still gets in
        volatile uint8_t flag = 0;
        ring.ctrlbreak(flag);
        EXPECT_EQ(flag, installed);
        ASSERT_EQ(ring.waiting(), 1u);
        EXPECT_EQ(ring.take(), 0x0000);
    }
}

}  // namespace
