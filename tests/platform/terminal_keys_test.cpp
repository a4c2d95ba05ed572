// The key decoder against the byte sequences terminals send, whole and split across reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal_keys.h"

namespace {

// Feeds bytes one at a time; "|" marks a silence of KeyEscWaitMs or more.
std::vector<KeyCode> decode(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<KeyCode> keys;
    for (char b : bytes) {
        KeyCode key = b == '|' ? keysilence(decoder) : keyfeed(decoder, uint8_t(b));
        if (key) keys.push_back(key);
    }
    return keys;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyCode> keys;
};

TEST(KeyDecoder, EveryCommonFormOfTheSixKeys) {
    const Case cases[] = {
        {"Up, normal cursor mode", "\x1b[A", {KeyUp}},
        {"Down, normal cursor mode", "\x1b[B", {KeyDown}},
        {"Up, application mode", "\x1bOA", {KeyUp}},
        {"Down, application mode", "\x1bOB", {KeyDown}},
        {"Up with explicit count", "\x1b[1A", {KeyUp}},
        {"PgUp", "\x1b[5~", {KeyPgUp}},
        {"PgDn", "\x1b[6~", {KeyPgDn}},
        {"Enter", "\r", {KeyEnter}},
        {"keypad Enter, application keypad", "\x1bOM", {KeyEnter}},
        {"Enter in newline mode sends CR LF", "\r\n", {KeyEnter}},
        {"lone Esc after the wait", "\x1b|", {KeyEsc}},
        {"Esc Esc: the first is a key", "\x1b\x1b|", {KeyEsc, KeyEsc}},
        {"Esc then an arrow", "\x1b\x1b[B", {KeyEsc, KeyDown}},
        {"keys back to back", "\x1b[B\x1b[B\r\x1b[6~", {KeyDown, KeyDown, KeyEnter, KeyPgDn}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, OtherKeysAreIgnored) {
    const Case cases[] = {
        {"letters and digits", "aZ9 ", {}},
        {"Home and End, all forms", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {}},
        {"Ctrl+Up, Shift+PgDn", "\x1b[1;5A\x1b[6;2~", {}},
        {"keypad 8 with Num Lock on", "\x1bOx", {}},
        {"function keys, Linux console", "\x1b[[A\x1b[15~\x1bOP", {}},
        {"Alt+x", "\x1bx", {}},
        {"UTF-8 text", "\xc3\xa9", {}},
        {"Ctrl-J, Tab, Backspace", "\n\t\x7f", {}},
        {"an over-long sequence", "\x1b[1;2;3;4;5;6;7;8;9;10;11~", {}},
        {"a sequence cut off by the wait", "\x1b[|", {}},
        {"a cut-off sequence then a key", "\x1b[\r", {KeyEnter}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForTheRest) {
    KeyDecoder decoder;
    EXPECT_EQ(keyfeed(decoder, 0x1b), 0);
    EXPECT_TRUE(keywaiting(decoder));
    EXPECT_EQ(keyfeed(decoder, '['), 0);
    EXPECT_EQ(keyfeed(decoder, '6'), 0);
    EXPECT_TRUE(keywaiting(decoder));
    EXPECT_EQ(keyfeed(decoder, '~'), KeyPgDn);
    EXPECT_FALSE(keywaiting(decoder));
    EXPECT_EQ(keysilence(decoder), 0);  // nothing left over
}

}  // namespace
