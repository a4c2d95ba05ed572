// Issues made for the tests: every image row says which row it is, so a screen can be read back
// as a list of image rows; everything the reader must never show carries a marker instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "issue_data.h"

constexpr uint8_t NeverShown = 'X';  // header/menu rows past the counts, the trailing row

struct SyntheticIssue {
    IssueData<MaxMenuEntries> data{};  // room for every count; only menuentries are used
    std::vector<uint8_t> image;
    IssueRecord record{};
};

// An issue of rowcount rows with the given section start rows and header count.
std::unique_ptr<SyntheticIssue> makeissue(int16_t headerrows, std::vector<int16_t> starts,
                                          int16_t rowcount);

// The sample issue's shape: 7 header lines, 14 sections, 979 rows.
std::unique_ptr<SyntheticIssue> sampleissue();

// Reading a screen back: the image row shown on a screen row, Black for a row of zero bytes,
// Other for anything else.
constexpr int Black = -1;
constexpr int Other = -2;
int imagerowon(const uint8_t* screen, int screenrow);
