// One section file: its title (the menu line), its optional row budget, and its rows.
#pragma once

#include <string>
#include <vector>

#include "index.h"
#include "rows.h"
#include "source_text.h"

constexpr int MaxTitleColumns = 78;
constexpr int LeastBannerRows = 4;
constexpr int MostBannerRows = 9;
constexpr int MaxIssueRows = 32766;  // rowcount + 1 stored rows stay within 16 bits
// The screen heights a section is read at, paged from its first row: the PC's 25 rows and an
// 80x24 terminal's 24. A heading on the last row of such a screen would be cut off from its text.
constexpr int PageHeights[] = {24, 25};
// A listing or table (::pre, ::hi) that fits on the PC's screen is kept whole on one, paged from
// the section's first row; a longer one cannot be, and an 80x24 terminal may split either.
constexpr int ListingScreenRows = 25;

struct Section {
    std::string path;
    std::string title;      // UTF-8, as written
    Cells titlecells;       // code page 437
    std::vector<Row> rows;  // banner, body and the closing separator row
    std::vector<IndexEntry> entries;  // of its ::index blocks, checked once the issue is laid out
};

// Lays out a whole section file that begins at image row firstrow; a bad source, or a row past
// MaxIssueRows, is a SourceError.
Section readsection(const SourceFile& file, int firstrow);
