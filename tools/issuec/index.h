// The entries of an ::index block: each names the section and the row where its term stands, and
// the compiled issue is checked against them, so that an index never outlives its pages.
#pragma once

#include <string>
#include <vector>

#include "rows.h"
#include "source_text.h"

// Where an entry sends the reader: a section by a word of its title, and a row of it, counted
// from the banner's first row as 1.
struct IndexPlace {
    std::string name;  // code page 437, as written
    int row;
    int column;  // of the name, in the source line
};

struct IndexEntry {
    std::string file;
    int line;
    int column;        // of the entry's first character
    std::string term;     // code page 437: the entry's text up to its first comma
    std::string written;  // the term in UTF-8, as the editor wrote it
    std::vector<IndexPlace> places;
};

// The entries of one line of an ::index block, one or more side by side, each
// "term, more words ..... Name 12, Name 40": a line that holds anything else is a SourceError.
std::vector<IndexEntry> readindexline(const SourceLine& line, const std::string& file);

// A section as the index sees it: its title and its rows as laid out.
struct IndexedSection {
    std::string title;    // code page 437
    std::string written;  // UTF-8, as the editor wrote it
    const std::vector<Row>* rows;
};

// Every entry whose places do not hold its term: one message per place gone wrong, each
// "file:line:column: what", naming the entry and the rows where the term is now. Empty when the
// index is right.
std::vector<std::string> checkindex(const std::vector<IndexEntry>& entries,
                                    const std::vector<IndexedSection>& sections);
