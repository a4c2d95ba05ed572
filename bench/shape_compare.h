// The interleaved comparison: every stage's routine beside its counterparts in the other
// libraries and beside the floor of its pixels, at three fixed sizes and on the demo's mix.
#pragma once

#include <cstdio>

struct CompareOptions {
    int repetitions = 7;    // timed batches per contender and case; the median is shown
    double batchms = 2.0;   // the length of one timed batch
    const char* only = "";  // a routine's name: that routine alone
};

// Runs the comparison and prints its table to out; false when a peer's surface is missing.
bool runcomparison(const CompareOptions& options, FILE* out);
