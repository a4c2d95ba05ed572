// The driver against recorded routines and a scripted keyboard.
#include <gtest/gtest.h>

#include "demo_driver.h"
#include "demo_platform.h"
#include "routine_recorder.h"
#include "script_keyboard.h"

namespace {

// The first two stages, by which the key tests below are told: the stage table itself is checked
// once, in tests/demo/stage_table_test.cpp.
const DemoStage& first = demostages[0];
const DemoStage& second = demostages[1];

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        resetrecorder();
        resetkeyboard();
    }

    // Runs the demo and gives its exit status.
    int run() {
        try {
            return demo();
        } catch (const DemoEnd& end) {
            return end.status;
        }
    }

    // A key pressed during the nth call of a routine (from 1).
    void pressat(const char* routine, int nth, uint8_t charcode = ' ', uint8_t scancode = 0x39) {
        oncall = [inner = oncall, routine, nth, charcode, scancode](const Call& c) {
            if (inner) inner(c);
            if (c.name == routine && countcalls(routine) == nth) pushkey(charcode, scancode);
        };
    }

    // Every stage after the first `from` ones is ended by a key waiting at its first key test.
    void endstagesafter(int from) {
        oncall = [inner = oncall, from](const Call& c) {
            if (inner) inner(c);
            int cleared = countcalls("clearscreen");
            if (c.name == "clearscreen" && cleared >= from && cleared < StageCount)
                pushkey('x', 0x2D);
        };
    }

    // The drawing calls between two clearscreens (stage from 0).
    std::vector<Call> stagecalls(int stage) {
        std::vector<Call> out;
        int seen = 0;
        for (const Call& c : calls) {
            if (c.name == "clearscreen")
                ++seen;
            else if (seen == stage && c.name != "setmode")
                out.push_back(c);
        }
        return out;
    }
};

TEST(Random, StartsFromZeroAndDrawsTheKnownValues) {
    RandomSeed = 0;
    const uint32_t seeds[] = {1, 134775814, 3698175007u, 870078620};
    for (uint32_t seed : seeds) {
        Random(1);
        EXPECT_EQ(RandomSeed, seed);
    }
    RandomSeed = 0;
    const uint16_t bounds[] = {320, 200, 256, 320, 200, 256, 320, 200, 256};
    const uint16_t values[] = {0, 6, 220, 64, 54, 171, 101, 32, 95};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Random(bounds[i]), values[i]) << i;
    uint32_t before = RandomSeed;
    EXPECT_EQ(Random(0), 0);
    EXPECT_NE(RandomSeed, before);
    RandomSeed = 0xFFFFFFFFu;  // the largest product stays below the bound
    const uint32_t next = RandomSeed * 134775813u + 1u;  // before Random changes it
    EXPECT_EQ(Random(0xFFFF), 0xFFFF * uint64_t(next) >> 32);
}

// One batch per stage: each stage of the table calls its routine batch-size times, with arguments
// drawn from Random left to right with the stage's bounds, and nothing else drawing values in
// between.
TEST_F(Driver, StagesRunInOrderWithTheirRoutinesBatchesAndBounds) {
    const std::vector<uint16_t> batches = batchcounts(StageCount, {1});
    schedulestages(batches.data(), StageCount);
    ASSERT_EQ(run(), 0);

    RandomSeed = 0;
    for (int s = 0; s < StageCount; ++s) {
        const DemoStage& stage = demostages[s];
        std::vector<Call> drawn = stagecalls(s);
        ASSERT_EQ(drawn.size(), stage.batchsize) << stage.name;
        for (const Call& c : drawn) {
            ASSERT_EQ(c.name, stage.name);
            ASSERT_EQ(c.args.size(), stage.arity) << stage.name;
            for (size_t i = 0; i < c.args.size(); ++i)
                ASSERT_EQ(c.args[i], Random(stage.bounds[i])) << stage.name << " argument " << i;
        }
    }
    EXPECT_EQ(stagecalls(StageCount).size(), 0u);  // nothing after the last stage's clear
}

// Every row of the routine table calls the routine it names with its own number of arguments.
TEST_F(Driver, EveryRoutineRowCallsItsRoutine) {
    int16_t args[MaxArguments];
    for (int i = 0; i < MaxArguments; ++i) args[i] = int16_t(11 * (i + 1));
    for (const ShapeRoutine& r : shaperoutines) {
        resetrecorder();
        r.draw(args);
        ASSERT_EQ(calls.size(), 1u) << r.name;
        EXPECT_EQ(calls[0].name, r.name);
        EXPECT_EQ(calls[0].args, std::vector<int16_t>(args, args + r.arity)) << r.name;
    }
}

TEST_F(Driver, FirstPixelIsAtZeroSixInColour220) {
    const uint16_t batches[] = {3};
    schedulestages(batches, 1);
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(countcalls("putpixel"), 3 * first.batchsize);
    EXPECT_EQ(calls[1].name, "putpixel");
    EXPECT_EQ(calls[1].args, (std::vector<int16_t>{0, 6, 220}));
}

TEST_F(Driver, NormalEndClearsThenTextModeAndStatusZero) {
    const std::vector<uint16_t> batches = batchcounts(StageCount, {2, 0, 1, 0, 3, 0, 1, 0});
    schedulestages(batches.data(), StageCount);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(calls.front().name, "setmode");
    EXPECT_EQ(calls.front().args[0], 19);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].name, "clearscreen");
    EXPECT_EQ(calls.back().name, "setmode");
    EXPECT_EQ(calls.back().args[0], 3);
    EXPECT_EQ(countcalls("clearscreen"), StageCount);
    EXPECT_EQ(countcalls("setmode"), 2);
    for (int s = 0; s < StageCount; ++s)
        EXPECT_EQ(stagecalls(s).size(), size_t(batches[s]) * demostages[s].batchsize) << s;
    EXPECT_EQ(keyboardlog().installs, 1);
    EXPECT_FALSE(keyboardlog().installed);
    EXPECT_EQ(keyboardlog().echo, "");
    EXPECT_EQ(keyswaiting(), 0);
}

TEST_F(Driver, KeyPressedMidBatchEndsTheStageAfterTheBatch) {
    pressat(first.name, first.batchsize + first.batchsize / 2 + 1);
    endstagesafter(1);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(countcalls(first.name), 2 * first.batchsize);
}

TEST_F(Driver, KeyWaitingAtStartLeavesThePixelStageEmpty) {
    pushkey('a', 0x1E);
    pressat(second.name, second.batchsize);
    endstagesafter(2);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(countcalls(first.name), 0);
    EXPECT_EQ(calls[1].name, "clearscreen");
    EXPECT_EQ(countcalls(second.name), second.batchsize);
}

// Whatever a stage's keys were, the drain takes all of them (both halves of an extended key) and
// the next stage starts with an empty buffer: it draws until its own key.
TEST_F(Driver, DrainTakesEveryKeyOfTheStage) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, uint8_t>> keys;  // character code, scan code
    } cases[] = {
        {"one key", {{'a', 0x1E}}},
        {"several keys in one batch", {{'a', 0x1E}, {'b', 0x30}, {'\r', 0x1C}}},
        {"extended key", {{0, 0x48}}},
        {"extended keys around a plain one", {{0, 0x3B}, {'z', 0x2C}, {0, 0x50}}},
        {"Ctrl-C", {{3, 0x2E}}},
        {"full buffer", std::vector<std::pair<uint8_t, uint8_t>>(KeyRingEntries, {'q', 0x10})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        for (auto [ch, sc] : k.keys) pressat(first.name, 1, ch, sc);
        pressat(second.name, second.batchsize + 1);
        endstagesafter(2);
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(countcalls(first.name), first.batchsize);
        // Two batches: nothing was left over to end it early.
        EXPECT_EQ(countcalls(second.name), 2 * second.batchsize);
        EXPECT_EQ(heldscan, 0);
        EXPECT_EQ(keyboardlog().echo, "");
    }
}

TEST_F(Driver, NextkeyReturnsBothHalvesOfAnExtendedKeyAndThreeForCtrlBreakEntry) {
    heldscan = 0;
    pushkey(0, 0x4D);
    pushkey('A', 0x1E);
    EXPECT_TRUE(keywaiting());
    EXPECT_EQ(nextkey(), 0);
    EXPECT_EQ(heldscan, 0x4D);
    EXPECT_TRUE(keywaiting());
    EXPECT_EQ(nextkey(), 0x4D);
    EXPECT_EQ(nextkey(), 'A');
    EXPECT_FALSE(keywaiting());
    pushkey(0, 0);  // as Ctrl-Break leaves it, with the flag already cleared
    EXPECT_EQ(nextkey(), 3);
}

TEST_F(Driver, CtrlBreakMidStageEndsWith255InGraphicsModeAfterTheBatch) {
    pressat(first.name, 1);
    oncall = [inner = oncall](const Call& c) {
        inner(c);
        if (c.name == second.name && countcalls(second.name) == second.batchsize + 1) {
            pushkey('a', 0x1E);  // the BIOS drops what was waiting
            pressbreak();
        }
    };
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(countcalls(second.name), 2 * second.batchsize);
    EXPECT_EQ(countcalls("setmode"), 1);
    EXPECT_EQ(countcalls("clearscreen"), 1);  // the pixel stage's only
    EXPECT_EQ(calls.back().name, second.name);
    EXPECT_EQ(keyboardlog().echo, "^C\n");
    EXPECT_FALSE(keyboardlog().installed);
    EXPECT_EQ(keyswaiting(), 0);
    EXPECT_EQ(int(breakflag), 0);
}

TEST_F(Driver, CtrlBreakAfterTheLastDrainTurnsZeroInto255) {
    oncall = [](const Call& c) {
        if (c.name == "setmode" && c.args[0] == 3) pressbreak();
    };
    endstagesafter(0);
    pushkey('a', 0x1E);
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(calls.back().name, "setmode");
    EXPECT_EQ(keyboardlog().echo, "^C\n");
    EXPECT_FALSE(keyboardlog().installed);
    EXPECT_EQ(keyswaiting(), 0);
}

TEST_F(Driver, TwoRunsWithTheSameBatchCountsMakeTheSameCalls) {
    const std::vector<uint16_t> batches = batchcounts(StageCount, {3, 1, 2, 1, 1, 2, 1});
    schedulestages(batches.data(), StageCount);
    ASSERT_EQ(run(), 0);
    std::vector<Call> first = calls;
    SetUp();
    schedulestages(batches.data(), StageCount);
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(calls.size(), first.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        ASSERT_EQ(calls[i].name, first[i].name) << i;
        ASSERT_EQ(calls[i].args, first[i].args) << i;
    }
}

}  // namespace
