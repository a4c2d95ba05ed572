// The reader's whole life against an in-memory console: the front screen, the menu's highlight,
// the viewer's clamps and black rows, and the save and restore around each visit.
#include <gtest/gtest.h>

#include "console_double.h"
#include "contents_menu.h"
#include "synthetic_issue.h"

namespace {

constexpr KeyCode Up = KeyUp, Down = KeyDown, PgUp = KeyPgUp, PgDn = KeyPgDn, Enter = KeyEnter,
                  Esc = KeyEsc;

uint8_t attrat(const Screen& s, int row, int col = 0) { return s[row * 160 + col * 2 + 1]; }

bool rowis(const Screen& s, int row, uint8_t character, uint8_t attribute) {
    for (int c = 0; c < 80; ++c)
        if (s[row * 160 + 2 * c] != character || s[row * 160 + 2 * c + 1] != attribute)
            return false;
    return true;
}

bool rowattris(const Screen& s, int row, uint8_t attribute) {
    for (int c = 0; c < 80; ++c)
        if (attrat(s, row, c) != attribute) return false;
    return true;
}

std::string rowtext(const Screen& s, int row) {
    std::string t;
    for (int c = 0; c < 80; ++c) t += char(s[row * 160 + 2 * c]);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The page with image row top on screen row 0: the rows that exist, then black rows.
void expectpage(const Screen& s, int top, int rows, int rowcount) {
    for (int i = 0; i < rows; ++i) {
        int want = top + i < rowcount ? top + i : Black;
        ASSERT_EQ(imagerowon(s.data(), i), want) << "screen row " << i << " of page " << top;
    }
}

int16_t run(const SyntheticIssue& issue, int16_t rows, std::vector<KeyCode> keys) {
    resetconsole(rows, std::move(keys));
    return issueview(issue.record);
}

TEST(FrontScreen, LaysOutHeaderMenuAndBarsAtEveryHeight) {
    auto issue = sampleissue();
    for (int16_t rows : {25, 43, 50}) {
        SCOPED_TRACE(rows);
        run(*issue, rows, {});
        const Screen& s = console.shown.at(0);
        EXPECT_TRUE(rowis(s, 0, ' ', AttrBar));
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(rowtext(s, 1 + i), "header " + std::to_string(i));
            EXPECT_TRUE(rowattris(s, 1 + i, AttrHeader));
        }
        EXPECT_TRUE(rowis(s, 8, ' ', AttrBar));
        for (int j = 0; j < 14; ++j) {
            EXPECT_EQ(rowtext(s, 9 + j),
                      "                              entry " + std::to_string(j));
            EXPECT_TRUE(rowattris(s, 9 + j, j == 0 ? AttrHighlight : AttrBar));
        }
        EXPECT_TRUE(rowis(s, 23, ' ', AttrBar));
        for (int r = 24; r < 80; ++r) EXPECT_TRUE(rowis(s, r, ' ', AttrBody)) << r;
    }
}

TEST(FrontScreen, FollowsTheCountsAndNeverShowsRowsPastThem) {
    // 3 header lines and 2 entries: bars at 0, 4 and 7; the marked rows past the counts stay away.
    auto issue = makeissue(3, {0, 5}, 10);
    run(*issue, 25, {});
    const Screen& s = console.shown.at(0);
    EXPECT_TRUE(rowis(s, 0, ' ', AttrBar));
    EXPECT_EQ(rowtext(s, 3), "header 2");
    EXPECT_TRUE(rowis(s, 4, ' ', AttrBar));
    EXPECT_TRUE(rowattris(s, 5, AttrHighlight));
    EXPECT_TRUE(rowattris(s, 6, AttrBar));
    EXPECT_TRUE(rowis(s, 7, ' ', AttrBar));
    for (int r = 8; r < 80; ++r) EXPECT_TRUE(rowis(s, r, ' ', AttrBody)) << r;
    for (uint8_t b : s) EXPECT_NE(b, NeverShown);
}

TEST(FrontScreen, NoHeaderLinesPutsTheMiddleBarUnderTheTopOne) {
    auto issue = makeissue(0, {0}, 3);
    run(*issue, 25, {});
    const Screen& s = console.shown.at(0);
    EXPECT_TRUE(rowis(s, 0, ' ', AttrBar));
    EXPECT_TRUE(rowis(s, 1, ' ', AttrBar));
    EXPECT_TRUE(rowattris(s, 2, AttrHighlight));
    EXPECT_TRUE(rowis(s, 3, ' ', AttrBar));
}

TEST(Menu, HighlightMovesAndStopsAtBothEnds) {
    auto issue = sampleissue();
    std::vector<KeyCode> keys{Up, PgUp, PgDn, Down};
    for (int i = 0; i < 14; ++i) keys.push_back(Down);
    run(*issue, 25, keys);
    const auto& shown = console.shown;
    // Up on the first entry, PgUp and PgDn change nothing.
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[0]);
    // Down moves the highlight by one row and rewrites only attributes.
    EXPECT_TRUE(rowattris(shown[4], 9, AttrBar));
    EXPECT_TRUE(rowattris(shown[4], 10, AttrHighlight));
    EXPECT_EQ(rowtext(shown[4], 10), rowtext(shown[0], 10));
    // The 13th Down reaches the last entry; the ones after it change nothing.
    EXPECT_TRUE(rowattris(shown[16], 22, AttrHighlight));
    EXPECT_EQ(shown[17], shown[16]);
    EXPECT_EQ(shown[18], shown[16]);
    EXPECT_EQ(selection, 13);
}

TEST(Menu, EnterThenEscBringsBackTheScreenAndTheSelection) {
    auto issue = sampleissue();
    run(*issue, 25, {Down, Down, Enter, PgDn, Esc, Enter, Esc, Down});
    const auto& shown = console.shown;
    const Screen& before = shown[2];
    expectpage(shown[3], 74, 25, 979);  // entry 2 opens at its start row
    expectpage(shown[4], 99, 25, 979);
    EXPECT_EQ(shown[5], before);
    expectpage(shown[6], 74, 25, 979);  // every visit starts again at its section's start
    EXPECT_EQ(shown[7], before);
    EXPECT_TRUE(rowattris(shown[8], 12, AttrHighlight));
    EXPECT_TRUE(rowattris(shown[8], 11, AttrBar));
}

struct ViewerCase {
    const char* name;
    int16_t rows;
    int entry;                  // the menu entry opened
    std::vector<KeyCode> keys;  // pressed in the viewer
    std::vector<int> tops;      // the page's first row: on opening, then after each key
};

class Viewer : public testing::TestWithParam<ViewerCase> {};

TEST_P(Viewer, MovesWithinItsClamps) {
    const ViewerCase& c = GetParam();
    auto issue = sampleissue();
    std::vector<KeyCode> keys(size_t(c.entry), Down);
    keys.push_back(Enter);
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    run(*issue, c.rows, keys);
    ASSERT_EQ(c.tops.size(), c.keys.size() + 1);
    for (size_t i = 0; i < c.tops.size(); ++i) {
        SCOPED_TRACE(i);
        const Screen& s = console.shown.at(size_t(c.entry) + 1 + i);
        expectpage(s, c.tops[i], c.rows, 979);
        // Rows past screenrows keep what the front screen left there.
        for (int r = c.rows; r < 80; ++r) ASSERT_TRUE(rowis(s, r, ' ', AttrBody)) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleIssue, Viewer,
    testing::Values(
        ViewerCase{"FirstSectionUpToRowZero", 25, 0, {Up, Up}, {1, 0, 0}},
        ViewerCase{"LastSectionDownIntoBlackRows", 25, 13, {Down, Down}, {953, 954, 955}},
        ViewerCase{
            "PgDnPutsLastRowOnTop", 25, 13, {Down, PgDn, Down, PgUp}, {953, 954, 978, 978, 953}},
        ViewerCase{"PgUpStopsAtRowZero", 25, 1, {PgUp, PgUp, PgUp}, {45, 20, 0, 0}},
        ViewerCase{"OtherKeysRedrawTheSamePage",
                   25,
                   5,
                   {Enter, 0x4B00, 0x4838, 0x0000},
                   {484, 484, 484, 484, 484}},
        ViewerCase{"PagesByFiftyRows", 50, 0, {PgDn, PgDn, Up}, {1, 51, 101, 100}},
        ViewerCase{"PgDnFromTheLastFullPage", 50, 12, {PgDn, PgDn, PgUp}, {931, 978, 978, 928}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Viewer, ShortIssueEndsEveryPageInBlackRows) {
    auto issue = makeissue(2, {0, 3}, 10);
    run(*issue, 25, {Enter, Down, PgDn, Down, Up});
    for (auto [index, top] : {std::pair{1, 0}, {2, 1}, {3, 9}, {4, 9}, {5, 8}})
        expectpage(console.shown.at(size_t(index)), top, 25, 10);
    for (const Screen& s : console.shown)
        for (uint8_t b : s) ASSERT_NE(b, NeverShown) << "the trailing row reached the screen";
}

TEST(Viewer, PagingNearTheLargestIssueDoesNotWrap) {
    // 32,766 rows: a 16-bit toprow + screenrows would wrap negative on the way to the end.
    auto issue = makeissue(1, {32700}, 32766);
    run(*issue, 80, {Enter, PgDn, PgDn, PgUp});
    expectpage(console.shown.at(1), 32700, 80, 32766);
    expectpage(console.shown.at(2), 32765, 80, 32766);
    expectpage(console.shown.at(3), 32765, 80, 32766);
    expectpage(console.shown.at(4), 32685, 80, 32766);
}

TEST(Program, EndsWithABlankScreenAndStatusZero) {
    auto issue = sampleissue();
    EXPECT_EQ(run(*issue, 25, {Down, Enter, Esc, Esc}), 0);
    EXPECT_EQ(console.initcalls, 2);
    EXPECT_EQ(console.hidecalls, 1);
    EXPECT_EQ(screenrows, 25);
    Screen s = currentscreen();
    for (int r = 0; r < 80; ++r) EXPECT_TRUE(rowis(s, r, ' ', AttrBody)) << r;
}

// The state the reader tells before each key wait is the place its screen shows: the lit entry
// on the menu, the page of toprow in a section, and the section by the table's rule. The starts
// are out of order, two alike and none at row 0, so each part of the rule is needed.
TEST(State, ToldBeforeEveryKeyAgreesWithTheScreen) {
    auto issue = makeissue(2, {5, 3, 3, 12}, 20);
    struct Told {
        int16_t viewing, selection, toprow, section;
    };
    const std::vector<std::pair<KeyCode, Told>> walk = {
        {Down, {0, 0, -1, -1}},  // the front screen, before any key
        {Enter, {0, 1, -1, -1}}, {Up, {1, 1, 3, 2}},     {Up, {1, 1, 2, -1}},
        {PgDn, {1, 1, 1, -1}},   {Up, {1, 1, 19, 3}},    {PgUp, {1, 1, 18, 3}},
        {Down, {1, 1, 0, -1}},   {Esc, {1, 1, 1, -1}},   {Down, {0, 1, -1, -1}},
        {Down, {0, 2, -1, -1}},  {Down, {0, 3, -1, -1}}, {Enter, {0, 3, -1, -1}},
        {Up, {1, 3, 12, 3}},     {Esc, {1, 3, 11, 0}},   {Esc, {0, 3, -1, -1}},
    };
    std::vector<KeyCode> keys;
    for (const auto& step : walk) keys.push_back(step.first);
    run(*issue, 25, keys);
    ASSERT_EQ(console.told.size(), walk.size());
    ASSERT_EQ(console.shown.size(), walk.size());
    const int menurow = 2 + 2;
    for (size_t i = 0; i < walk.size(); ++i) {
        SCOPED_TRACE(i);
        const Told& want = walk[i].second;
        const ReaderState& got = console.told[i];
        EXPECT_EQ(got.viewing, want.viewing);
        EXPECT_EQ(got.selection, want.selection);
        EXPECT_EQ(got.toprow, want.toprow);
        EXPECT_EQ(got.section, want.section);
        const Screen& s = console.shown[i];
        if (got.viewing) {
            expectpage(s, got.toprow, 25, 20);
        } else {
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(rowattris(s, menurow + j, AttrHighlight), j == got.selection) << j;
        }
    }
}

}  // namespace

namespace {

// Every key of the one table of keys does something where the table says it does and nothing
// where it says nothing (Home, End, F1..., Enter in a section, PgUp and PgDn on the menu), so a
// key the reader handles and the table does not list, or the other way round, fails here.
TEST(Keys, EachKeyActsExactlyWhereTheTableSaysItDoes) {
    struct Row {
        const char* name;
        KeyCode word;
        bool menu, section;
    };
#define ISSUE_KEY_ROW(name, word, menu, section, label) {#name, word, *menu != 0, *section != 0},
    const Row rows[] = {ISSUE_KEYS(ISSUE_KEY_ROW)};
#undef ISSUE_KEY_ROW
    auto issue = sampleissue();
    for (const Row& k : rows) {
        // On the menu, with the second entry highlighted so that both Up and Down can move.
        run(*issue, 25, {Down, k.word, Esc});
        const auto& menu = console.shown;
        bool acted = menu.size() < 3 || menu[2] != menu[1];
        EXPECT_EQ(acted, k.menu) << k.name << " on the menu";
        // In a section, one row in so that Up can move too.
        run(*issue, 25, {Down, Down, Enter, Down, k.word, Esc, Esc});
        const auto& section = console.shown;
        EXPECT_EQ(section[5] != section[4], k.section) << k.name << " in a section";
    }
}

}  // namespace
