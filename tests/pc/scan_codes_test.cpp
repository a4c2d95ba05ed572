// The keyboard's table: the published scan codes at anchors, one row per position and per usage,
// the reader's key table in agreement with it, and the lookups the editions make.
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <string>

#include "key_table.h"
#include "scan_codes.h"

namespace {

const PcKey* bycode(const char* code) {
    for (size_t i = 0; i < PcKeyCount; ++i)
        if (strcmp(pckeys[i].code, code) == 0) return &pckeys[i];
    return nullptr;
}

TEST(ScanCodes, PublishedValuesAtAnchors) {
    struct Anchor {
        const char* code;
        uint8_t usage, scan;
    };
    const Anchor anchors[] = {
        {"Escape", 0x29, 0x01},        {"Digit1", 0x1E, 0x02},  {"Digit0", 0x27, 0x0B},
        {"KeyQ", 0x14, 0x10},          {"KeyA", 0x04, 0x1E},    {"KeyZ", 0x1D, 0x2C},
        {"KeyM", 0x10, 0x32},          {"Backslash", 0x31, 0x2B}, {"IntlBackslash", 0x64, 0x56},
        {"Space", 0x2C, 0x39},         {"F10", 0x43, 0x44},     {"F11", 0x44, 0x85},
        {"NumpadMultiply", 0x55, 0x37}, {"Numpad7", 0x5F, 0x47}, {"NumpadDecimal", 0x63, 0x53},
        {"NumpadEnter", 0x58, 0x1C},
    };
    for (const Anchor& a : anchors) {
        const PcKey* k = bycode(a.code);
        ASSERT_NE(k, nullptr) << a.code;
        EXPECT_EQ(k->usage, a.usage) << a.code;
        EXPECT_EQ(k->scan, a.scan) << a.code;
        EXPECT_EQ(pckeybyusage(a.usage), k) << a.code;
    }
    EXPECT_EQ(pckeybyusage(0xE1), nullptr);  // Shift leaves no entry
}

TEST(ScanCodes, EachPositionAndUsageOnce) {
    std::set<std::string> codes;
    std::set<int> usages;
    for (size_t i = 0; i < PcKeyCount; ++i) {
        EXPECT_TRUE(codes.insert(pckeys[i].code).second) << pckeys[i].code;
        EXPECT_TRUE(usages.insert(pckeys[i].usage).second) << pckeys[i].code;
    }
}

// The reader's words are the BIOS's words for these keys: scan code high, character low.
TEST(ScanCodes, TheReadersKeyTableAgrees) {
    struct Name {
        const char* reader;
        const char* code;
    };
    const Name names[] = {{"Esc", "Escape"},    {"Up", "ArrowUp"},     {"Down", "ArrowDown"},
                          {"Left", "ArrowLeft"}, {"Right", "ArrowRight"}, {"PgUp", "PageUp"},
                          {"PgDn", "PageDown"},  {"Ins", "Insert"},      {"Del", "Delete"}};
    int rows = 0;
#define ISSUE_KEY_ROW(name, word, menu, section, label)                                        \
    {                                                                                          \
        const char* code = #name;                                                              \
        for (const Name& n : names)                                                            \
            if (strcmp(n.reader, #name) == 0) code = n.code;                                   \
        const PcKey* k = bycode(code);                                                         \
        ASSERT_NE(k, nullptr) << #name;                                                        \
        EXPECT_EQ(word, k->scan << 8 | uint8_t(k->normal)) << #name;                           \
        ++rows;                                                                                \
    }
    ISSUE_KEYS(ISSUE_KEY_ROW)
#undef ISSUE_KEY_ROW
    EXPECT_GT(rows, 0);
}

TEST(ScanCodes, TypedCharactersComeFromTheMainBlock) {
    for (int c = 0x20; c < 0x7F; ++c) EXPECT_NE(typedscan(uint8_t(c)), 0) << char(c);
    const struct {
        char c;
        uint8_t scan;
    } cases[] = {{'1', 0x02}, {'!', 0x02}, {'*', 0x09}, {'-', 0x0C}, {'+', 0x0D},
                 {'/', 0x35}, {'.', 0x34}, {'\\', 0x2B}, {'|', 0x2B}, {'A', 0x1E},
                 {'~', 0x29}, {' ', 0x39}};
    for (const auto& t : cases) EXPECT_EQ(typedscan(uint8_t(t.c)), t.scan) << t.c;
    for (uint8_t c : {0x00, 0x08, 0x0D, 0x1B, 0x7F, 0x80, 0xFF}) EXPECT_EQ(typedscan(c), 0) << int(c);
}

TEST(ScanCodes, FunctionKeysHaveScanCodesOfTheirOwnWithEachModifier) {
    const struct {
        int n;
        KeyModifier m;
        uint8_t scan;
    } cases[] = {{0, KeyModifier::None, 0x3B},  {9, KeyModifier::None, 0x44},
                 {0, KeyModifier::Shift, 0x54}, {9, KeyModifier::Ctrl, 0x67},
                 {9, KeyModifier::Alt, 0x71},   {10, KeyModifier::None, 0x85},
                 {11, KeyModifier::Shift, 0x88}, {10, KeyModifier::Ctrl, 0x89},
                 {11, KeyModifier::Alt, 0x8C}};
    for (const auto& t : cases) EXPECT_EQ(functionscan(t.n, t.m), t.scan) << t.n << " " << int(t.m);
}

TEST(ScanCodes, AltAndCtrlFormsOfTheCursorBlockAndTheTopRow) {
    const struct {
        uint8_t scan;
        KeyModifier m;
        uint8_t grey;
    } greys[] = {{0x47, KeyModifier::Ctrl, 0x77}, {0x48, KeyModifier::Ctrl, 0x8D},
                 {0x53, KeyModifier::Alt, 0xA3},  {0x47, KeyModifier::Shift, 0x47},
                 {0x50, KeyModifier::None, 0x50}, {0x1E, KeyModifier::Ctrl, 0x1E}};
    for (const auto& t : greys) EXPECT_EQ(greyscan(t.scan, t.m), t.grey) << int(t.scan);
    const struct {
        uint8_t scan;
        uint16_t word;
    } alts[] = {{0x02, 0x7800}, {0x0B, 0x8100}, {0x0D, 0x8300}, {0x0E, 0x0E00},
                {0x39, 0x3920}, {0x1E, 0x1E00}, {0x00, 0x0000}};
    for (const auto& t : alts) EXPECT_EQ(altword(t.scan), t.word) << int(t.scan);
}

}  // namespace
