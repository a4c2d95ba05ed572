// One section file: its title (the menu line), its optional row budget, and its rows.
#pragma once

#include <string>
#include <vector>

#include "rows.h"
#include "source_text.h"

constexpr int MaxTitleColumns = 78;
constexpr int LeastBannerRows = 4;
constexpr int MostBannerRows = 9;

struct Section {
    std::string path;
    std::string title;      // UTF-8, as written
    Cells titlecells;       // code page 437
    std::vector<Row> rows;  // banner, body and the closing separator row
};

// Lays out a whole section file; a bad source is a SourceError.
Section readsection(const SourceFile& file);
