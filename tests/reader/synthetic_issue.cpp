#include "synthetic_issue.h"

#include <cstdio>
#include <cstring>

namespace {

void writetext(TextRow& row, const char* text, uint8_t attribute) {
    for (int c = 0; c < 80; ++c) row.cells[c] = Cell{' ', attribute};
    for (int c = 0; text[c] && c < 80; ++c) row.cells[c].character = uint8_t(text[c]);
}

void fillrow(TextRow& row, uint8_t character) {
    for (auto& cell : row.cells) cell = Cell{character, 0x4F};
}

}  // namespace

std::unique_ptr<SyntheticIssue> makeissue(int16_t headerrows, std::vector<int16_t> starts,
                                          int16_t rowcount) {
    auto issue = std::make_unique<SyntheticIssue>();
    IssueData<MaxMenuEntries>& d = issue->data;
    d.headerrows = headerrows;
    d.menuentries = int16_t(starts.size());
    for (size_t j = 0; j < starts.size(); ++j) d.SectionTable[j] = starts[j];
    d.rowcount = rowcount;
    char text[81];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(text, sizeof text, "header %d", i);
        if (i < headerrows)
            writetext(d.FrontBlock[i], text, AttrHeader);
        else
            fillrow(d.FrontBlock[i], NeverShown);
    }
    for (int j = 0; j < 15; ++j) {
        std::snprintf(text, sizeof text, "                              entry %d", j);
        if (j < d.menuentries)
            writetext(d.FrontBlock[MenuAreaRow + j], text, AttrBar);
        else
            fillrow(d.FrontBlock[MenuAreaRow + j], NeverShown);
    }

    issue->image.resize(size_t(rowcount + 1) * 160);
    auto* rows = reinterpret_cast<TextRow*>(issue->image.data());
    for (int r = 0; r < rowcount; ++r) {
        std::snprintf(text, sizeof text, "row %05d", r);
        writetext(rows[r], text, AttrBody);
    }
    fillrow(rows[rowcount], NeverShown);

    IssueRecord& rec = issue->record;
    rec.headerrows = d.headerrows;
    rec.menuentries = d.menuentries;
    rec.SectionTable = d.SectionTable;
    rec.FrontBlock = d.FrontBlock;
    rec.rowcount = d.rowcount;
    rec.IssueImage = issue->image.data();
    return issue;
}

std::unique_ptr<SyntheticIssue> sampleissue() {
    return makeissue(7, {1, 45, 74, 230, 393, 484, 683, 735, 771, 805, 838, 900, 931, 953}, 979);
}

int imagerowon(const uint8_t* screen, int screenrow) {
    const uint8_t* row = screen + screenrow * 160;
    bool zero = true;
    for (int i = 0; i < 160; ++i) zero = zero && row[i] == 0;
    if (zero) return Black;
    int r = 0;
    if (std::memcmp(row, "r\x07o\x07w\x07 \x07", 8) != 0) return Other;
    for (int c = 4; c < 9; ++c) {
        uint8_t ch = row[2 * c];
        if (ch < '0' || ch > '9') return Other;
        r = r * 10 + (ch - '0');
    }
    return r;
}
