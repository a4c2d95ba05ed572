// The issue as shipped: the layout conventions the editors keep, read from the compiled rows.
#include <gtest/gtest.h>

#include <string>

#include "issue_data.h"

namespace {

const TextRow& imagerow(int r) { return reinterpret_cast<const TextRow*>(issue.IssueImage)[r]; }

bool blankin(const TextRow& row, uint8_t attribute) {
    for (const Cell& c : row.cells)
        if (c.character != ' ' || c.attribute != attribute) return false;
    return true;
}

std::string text(const TextRow& row) {
    std::string t;
    for (const Cell& c : row.cells) t += char(c.character);
    return t;
}

bool centred(const TextRow& row) {
    std::string t = text(row);
    size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
    if (first == std::string::npos) return true;
    size_t length = last - first + 1;
    return first == (80 - length) / 2;
}

TEST(ShippedIssue, SectionsOpenWithABannerAfterABlankRow) {
    EXPECT_TRUE(blankin(imagerow(0), AttrEmphasis));
    for (int j = 0; j < issue.menuentries; ++j) {
        int start = issue.SectionTable[j];
        SCOPED_TRACE(start);
        EXPECT_TRUE(blankin(imagerow(start - 1), AttrEmphasis));
        // The banner: block and box-drawing glyphs (B0h-DFh) in light cyan, four rows or more.
        for (int r = start; r < start + 4; ++r) {
            bool drawn = false;
            for (const Cell& c : imagerow(r).cells) {
                EXPECT_EQ(c.attribute, AttrEmphasis);
                drawn = drawn || (c.character >= 0xB0 && c.character <= 0xDF);
            }
            EXPECT_TRUE(drawn) << "banner row " << r;
        }
    }
}

TEST(ShippedIssue, BodyUsesTheIssuesAttributesAndAGlyphBelowSpace) {
    int lowglyphs = 0;
    for (int r = 0; r < issue.rowcount; ++r)
        for (const Cell& c : imagerow(r).cells) {
            EXPECT_TRUE(c.attribute == AttrBody || c.attribute == AttrEmphasis) << "row " << r;
            lowglyphs += c.character > 0 && c.character < 0x20;
        }
    EXPECT_GT(lowglyphs, 0);
    for (const Cell& c : imagerow(issue.rowcount).cells) EXPECT_EQ(c.character | c.attribute, 0);
}

TEST(ShippedIssue, FrontBlockIsCentredInItsColours) {
    EXPECT_EQ(issue.headerrows, 7);
    for (int i = 0; i < 8; ++i) {
        const TextRow& row = issue.FrontBlock[i];
        EXPECT_TRUE(centred(row)) << i;
        for (const Cell& c : row.cells) EXPECT_EQ(c.attribute, i < 7 ? AttrHeader : 0) << i;
    }
    EXPECT_NE(text(issue.FrontBlock[3]).find("Issue 1"), std::string::npos);
    for (int i : {0, 2, 6}) EXPECT_TRUE(blankin(issue.FrontBlock[i], AttrHeader)) << i;
    for (int j = 0; j < 15; ++j) {
        const TextRow& row = issue.FrontBlock[MenuAreaRow + j];
        EXPECT_TRUE(centred(row)) << j;
        for (const Cell& c : row.cells) EXPECT_EQ(c.attribute, j < issue.menuentries ? AttrBar : 0);
    }
}

// The month under the issue line is the one the disk is dated in (YYYY-MM-DD), as README.TXT
// gives it: "February 1995".
TEST(ShippedIssue, FrontScreenIsDatedInTheDisksMonth) {
    static const char* const months[] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};
    const std::string date = ISSUE_DISK_DATE;
    std::string month = std::string(months[std::stoi(date.substr(5, 2)) - 1]) + " " +
                        date.substr(0, 4);
    std::string row = text(issue.FrontBlock[4]);
    EXPECT_EQ(row.substr(row.find_first_not_of(' '), month.size() + 1), month + " ") << row;
}

}  // namespace
