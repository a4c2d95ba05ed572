// The key decoder against the byte sequences terminals send, whole and split across reads, and
// against the terminfo entries of the terminals in common use: every key of the one table of keys
// arrives as its BIOS word.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "terminal_caps.h"
#include "terminal_keys.h"

// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on
#undef lines
#undef columns

namespace {

// Feeds bytes one at a time; "|" marks a silence of KeyEscWaitMs or more.
std::vector<KeyCode> decode(const std::string& bytes, const TerminfoKeys* terminfo = nullptr) {
    KeyDecoder decoder;
    decoder.terminfo = terminfo;
    std::vector<KeyCode> keys;
    for (char b : bytes) {
        KeyCode key = b == '|' ? keysilence(decoder) : keyfeed(decoder, uint8_t(b));
        if (key) keys.push_back(key);
        if (KeyCode second = keyqueued(decoder)) keys.push_back(second);
    }
    return keys;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyCode> keys;
};

struct TableKey {
    const char* name;
    KeyCode word;
};
#define ISSUE_KEY_ROW(name, word, menu, section, label) {#name, word},
constexpr TableKey tablekeys[] = {ISSUE_KEYS(ISSUE_KEY_ROW)};
#undef ISSUE_KEY_ROW

// The terminfo capability of each key of the table, F1-F12 as kf1-kf12.
std::string capability(const char* key) {
    static const char* const names[][2] = {
        {"Up", "kcuu1"}, {"Down", "kcud1"}, {"Left", "kcub1"}, {"Right", "kcuf1"}, {"PgUp", "kpp"},
        {"PgDn", "knp"}, {"Home", "khome"}, {"End", "kend"},   {"Ins", "kich1"},   {"Del", "kdch1"},
    };
    for (const auto& n : names)
        if (strcmp(n[0], key) == 0) return n[1];
    if (key[0] == 'F') return std::string("kf") + (key + 1);
    return "";
}

// Every key of the table that a terminal sends as a string arrives as the table's word, from the
// entries of the terminals most users have, with the decoder's own forms and with the entry's.
TEST(KeyDecoder, EveryTableKeyFromEveryCommonTerminal) {
    for (const char* term : {"xterm-256color", "xterm", "vt100", "vt220", "linux", "screen",
                             "tmux-256color", "rxvt-unicode", "rxvt", "ansi", "cons25", "sun"}) {
        if (!loadterminfo(term)) {
            ADD_FAILURE() << "terminfo has no " << term;
            continue;
        }
        TerminfoKeys terminfo;
        loadkeystrings(terminfo);
        int seen = 0;
        for (const TableKey& k : tablekeys) {
            std::string cap = capability(k.name);
            if (cap.empty()) continue;
            const char* s = tigetstr(cap.c_str());
            if (!s || s == reinterpret_cast<const char*>(-1)) continue;  // no such key there
            ++seen;
            EXPECT_EQ(decode(s, &terminfo), std::vector<KeyCode>{k.word}) << term << " " << k.name;
            // Most come as the decoder knows them anyway; the rest (sun's, cons25's) only through
            // the entry.
            if (strcmp(term, "xterm-256color") == 0) {
                EXPECT_EQ(decode(s), std::vector<KeyCode>{k.word}) << term << " " << k.name;
            }
        }
        EXPECT_GE(seen, 4) << term;  // the four arrows at the least
    }
}

// The keys not in terminfo's terms, the other forms terminals send, and the modifiers.
TEST(KeyDecoder, OtherFormsAndModifiersAsTheBiosGivesThem) {
    const Case cases[] = {
        {"Esc after the wait", "\x1b|", {KeyEsc}},
        {"Enter", "\r", {KeyEnter}},
        {"Enter in newline mode sends CR LF", "\r\n", {KeyEnter}},
        {"keypad Enter, application keypad", "\x1bOM", {KeyEnter}},
        {"Up, both cursor modes and a count", "\x1b[A\x1bOA\x1b[1A", {KeyUp, KeyUp, KeyUp}},
        {"Home and End, every form",
         "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {KeyHome, KeyEnd, KeyHome, KeyEnd, KeyHome, KeyEnd, KeyHome, KeyEnd}},
        {"F1-F5, Linux console", "\x1b[[A\x1b[[E", {KeyF1, KeyF5}},
        {"F1, F5, F6, F10, F11, F12",
         "\x1bOP\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
         {KeyF1, KeyF5, KeyF6, KeyF10, KeyF11, KeyF12}},
        {"Shift, Ctrl, Alt+F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {0x5400, 0x5E00, 0x6800}},
        {"Shift, Ctrl, Alt+F12", "\x1b[24;2~\x1b[24;5~\x1b[24;3~", {0x8800, 0x8A00, 0x8C00}},
        {"Ctrl+Up, Alt+Down, Shift+Up", "\x1b[1;5A\x1b[1;3B\x1b[1;2A", {0x8D00, 0xA000, KeyUp}},
        {"Ctrl+Home, Ctrl+End, Ctrl+PgUp, Ctrl+PgDn",
         "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
         {0x7700, 0x7500, 0x8400, 0x7600}},
        {"Shift+PgDn is PgDn; Ctrl+Alt is Alt", "\x1b[6;2~\x1b[3;7~", {KeyPgDn, 0xA300}},
        {"rxvt: Shift+Up, Ctrl+Up, Ctrl+PgDn", "\x1b[a\x1bOa\x1b[6^", {KeyUp, 0x8D00, 0x7600}},
        {"keypad 8 and 5 with Num Lock on", "\x1bOx\x1bOu", {0x4838, 0x4C35}},
        {"letters, digits, Space", "aZ9 ", {0x1E61, 0x2C5A, 0x0A39, 0x3920}},
        {"Tab, Shift+Tab, Backspace both ways",
         "\t\x1b[Z\x7f\x08",
         {0x0F09, 0x0F00, 0x0E08, 0x0E08}},
        {"Ctrl+A, Ctrl+J alone (Ctrl+Enter)", "\x01\n", {0x1E01, 0x1C0A}},
        {"Alt+x, Alt+1, Alt+=",
         "\x1bx\x1b"
         "1\x1b=",
         {0x2D00, 0x7800, 0x8300}},
        {"Esc Esc: the first is a key", "\x1b\x1b|", {KeyEsc, KeyEsc}},
        {"Esc then an arrow", "\x1b\x1b[B", {KeyEsc, KeyDown}},
        {"Esc then Enter in one write", "\x1b\r", {KeyEsc, KeyEnter}},
        {"Esc then Tab, Esc then Ctrl+A", "\x1b\t\x1b\x01", {KeyEsc, 0x0F09, KeyEsc, 0x1E01}},
        {"keys back to back", "\x1b[B\x1b[B\r\x1b[6~", {KeyDown, KeyDown, KeyEnter, KeyPgDn}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, WhatThePcHasNoWordForIsDropped) {
    const Case cases[] = {
        {"UTF-8 text", "\xc3\xa9", {}},
        {"an unknown sequence", "\x1b[99~\x1b[1;5X", {}},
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
