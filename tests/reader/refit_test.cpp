// A refit: a fresh run of the reader at another row count, steered by the state it tells back to
// a place an earlier run told, arrives there exactly, every key moving it (no clamp is met).
#include <gtest/gtest.h>

#include "console_double.h"
#include "contents_menu.h"
#include "reader_refit.h"
#include "synthetic_issue.h"

namespace {

ReaderState target;
int16_t steerrows;
bool arrived;

KeyCode steer() {
    if (arrived) return 0;
    KeyCode key = keytowards(console.told.back(), target, steerrows);
    arrived = key == 0;
    return key;
}

bool same(const ReaderState& a, const ReaderState& b) {
    return a.viewing == b.viewing && a.selection == b.selection && a.toprow == b.toprow &&
           a.section == b.section;
}

// The places a walk at 25 rows passes: entries, section starts, rows into them, the last full
// page, the last row on top, row 0.
std::vector<ReaderState> places() {
    auto issue = sampleissue();
    std::vector<KeyCode> keys = {KeyDown, KeyDown, KeyUp};
    for (KeyCode k : {KeyEnter, KeyDown, KeyPgDn, KeyPgDn, KeyUp, KeyEsc}) keys.push_back(k);
    for (int i = 0; i < 12; ++i) keys.push_back(KeyDown);
    for (KeyCode k : {KeyEnter, KeyDown, KeyPgDn, KeyPgDn, KeyEsc, KeyDown, KeyEnter, KeyUp,
                      KeyPgDn, KeyPgDn, KeyPgUp, KeyEsc, KeyUp, KeyUp, KeyEnter})
        keys.push_back(k);
    for (int i = 0; i < 45; ++i) keys.push_back(KeyPgUp);
    resetconsole(25, keys);
    issueview(issue->record);
    return console.told;
}

TEST(Refit, BringsAFreshRunBackToEveryPlaceAtEveryRowCount) {
    auto issue = sampleissue();
    const std::vector<ReaderState> from = places();
    ASSERT_GT(from.size(), 60u);
    for (int16_t rows : {24, 25, 31, 50, 80}) {
        for (size_t p = 0; p < from.size(); ++p) {
            SCOPED_TRACE(testing::Message() << rows << " rows, place " << p);
            target = from[p];
            steerrows = rows;
            arrived = false;
            resetconsole(rows, {});
            console.chooser = steer;
            issueview(issue->record);
            ASSERT_TRUE(arrived);
            // The state told at arrival is the last one the chooser judged by.
            size_t at = 0;
            while (at < console.told.size() && !same(console.told[at], target)) ++at;
            ASSERT_LT(at, console.told.size()) << "never at the place";
            for (size_t i = 1; i <= at; ++i)
                ASSERT_FALSE(same(console.told[i], console.told[i - 1]))
                    << "key " << i << " met a clamp";
            EXPECT_LE(long(at), 14 + 979 / rows + rows);
        }
    }
}

}  // namespace
