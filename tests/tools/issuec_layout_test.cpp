// The fixture issue (fixture/) compiled by issuec and by the C++ compiler, inspected as the reader
// sees it: every row of the image and of the front block, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "issue_data.h"

namespace {

const uint8_t* imagerow(int row) { return issue.IssueImage + row * RowBytes; }
const uint8_t* frontrow(int row) {
    return reinterpret_cast<const uint8_t*>(&issue.FrontBlock[row]);
}

std::string characters(const uint8_t* row) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(row[2 * c]);
    return text;
}

// One hex digit per cell: enough for the image, whose attributes are 0x00, 0x07 and 0x0B.
std::string attributes(const uint8_t* row) {
    std::string digits;
    for (int c = 0; c < 80; ++c) digits += "0123456789ABCDEF"[row[2 * c + 1] & 0x0F];
    return digits;
}

std::string padded(const std::string& text, char fill = ' ') {
    return text + std::string(80 - text.size(), fill);
}

std::string at(int column, const std::string& text) {
    return padded(std::string(column, ' ') + text);
}

std::string all(char digit) { return std::string(80, digit); }

std::string repeated(const std::string& word, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += (k ? " " : "") + word;
    return text;
}

struct ExpectedRow {
    int row;
    std::string text;
    std::string attributes;
};

}  // namespace

TEST(IssuecLayout, CountsAndSectionTable) {
    EXPECT_EQ(issue.headerrows, 3);
    EXPECT_EQ(issue.menuentries, 2);
    EXPECT_EQ(issue.rowcount, 28);
    EXPECT_EQ(issue.SectionTable[0], 1);
    EXPECT_EQ(issue.SectionTable[1], 22);
}

TEST(IssuecLayout, ImageRows) {
    const std::string abcd14 = repeated("abcd", 14);
    const ExpectedRow rows[] = {
        {0, all(' '), all('B')},  // the issue opens with a separator row
        {1, padded("AAAA"), all('B')},
        {2, padded(" \x01\x16\x7F"), all('B')},  // glyphs of bytes below 0x20 and 0x7F
        {3, padded("BB"), all('B')},
        {4, padded("CC"), all('B')},
        {5, at(2, abcd14 + " efghij"), all('7')},  // ends exactly at column 77
        {6, at(2, "next"), all('7')},
        {7, all(' '), all('7')},
        {8, at(2, abcd14), all('7')},  // "efghijk" would end at column 78: it wraps
        {9, at(2, "efghijk two words plain *x\\"),
         padded("7777777777BBBBBBBBB7777777777", '7')},  // emphasis over a line end and a space
        {10, at(2, "1.  " + abcd14), all('7')},
        {11, at(6, "wrapme"), all('7')},  // hangs under the second word
        {12, all(' '), all('7')},
        {13, at(6, "six"), all('7')},  // the indent as written
        {14, all(' '), all('7')},
        {15, all(' '), all('7')},  // two blank lines, two blank rows
        {16, at(2, "Head"), all('B')},
        {17, at(5, "Far"), all('B')},
        {18, at(36, "Hi there"), padded(std::string(36, '7') + "BB", '7')},
        {19, padded("  *x*"), all('7')},  // no markup in preformatted lines
        {20, padded("hi line"), all('B')},
        {21, all(' '), all('B')},  // the separator the compiler adds
        {22, padded("1"), all('B')},
        {26, at(2, "End."), all('7')},
        {27, all(' '), all('B')},
        {28, all('\0'), all('0')},  // the zero row past rowcount
    };
    for (const ExpectedRow& expected : rows) {
        SCOPED_TRACE("row " + std::to_string(expected.row));
        EXPECT_EQ(characters(imagerow(expected.row)), expected.text);
        EXPECT_EQ(attributes(imagerow(expected.row)), expected.attributes);
    }
}

TEST(IssuecLayout, FrontBlock) {
    const ExpectedRow header[] = {
        {0, all(' '), all('F')},
        {1, at(36, "FIXTURE"), all('F')},   // floor((80 - 7) / 2)
        {2, at(36, "Odd line"), all('F')},  // spaces around the line are not part of it
    };
    for (const ExpectedRow& expected : header) {
        SCOPED_TRACE("front row " + std::to_string(expected.row));
        EXPECT_EQ(characters(frontrow(expected.row)), expected.text);
        EXPECT_EQ(attributes(frontrow(expected.row)), expected.attributes);
    }
    EXPECT_EQ(characters(frontrow(8)), at(37, "Alpha"));
    EXPECT_EQ(characters(frontrow(9)), at(34, "Beta Section"));
    for (int row : {8, 9}) {
        for (int c = 0; c < 80; ++c)
            EXPECT_EQ(frontrow(row)[2 * c + 1], AttrBar) << row << "," << c;
    }
    for (int row = 0; row < FrontBlockRows; ++row) {
        if (row < 3 || row == 8 || row == 9) continue;
        EXPECT_EQ(characters(frontrow(row)), all('\0')) << "front row " << row;
        EXPECT_EQ(attributes(frontrow(row)), all('0')) << "front row " << row;
    }
}
