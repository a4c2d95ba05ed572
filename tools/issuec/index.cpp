#include "index.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startswithfolded(const std::string& text, size_t at, const std::string& part) {
    if (at + part.size() > text.size()) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if (folded(text[at + i]) != folded(part[i])) return false;
    return true;
}

bool holds(const Row& row, const std::string& term) {
    std::string text;
    for (const Cell& cell : row) text += static_cast<char>(cell.character);
    for (size_t at = 0; at + term.size() <= text.size(); ++at)
        if (startswithfolded(text, at, term)) return true;
    return false;
}

// The characters of columns [from, to) of a source line as written: each column is one character
// of the UTF-8 text, so messages show the entry as the editor wrote it.
std::string written(const SourceLine& line, size_t from, size_t to) {
    std::string out;
    size_t column = 0;
    for (char c : line.utf8) {
        bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (lead) ++column;
        if (column > from && column <= to) out += c;
    }
    return out;
}

struct LineReader {
    const SourceLine& line;
    const std::string& file;
    size_t at = 0;

    const std::string& text() const { return line.text; }
    bool atend() const { return at >= text().size(); }
    char here() const { return atend() ? '\0' : text()[at]; }
    void skipspaces() {
        while (here() == ' ') ++at;
    }
    [[noreturn]] void failhere(const std::string& what) const {
        fail(file, line.number, static_cast<int>(at) + 1, what);
    }

    IndexPlace readplace() {
        skipspaces();
        size_t from = at;
        while (!atend() && here() != ' ' && here() != ',') ++at;
        if (at == from) failhere("a section's name after the dots (\"term ..... Section 12\")");
        IndexPlace place{text().substr(from, at - from), 0, static_cast<int>(from) + 1};
        skipspaces();
        size_t digits = at;
        while (std::isdigit(static_cast<unsigned char>(here()))) ++at;
        if (at == digits || at - digits > 5) {
            at = digits;
            failhere("a row number after the section's name " + place.name);
        }
        place.row = std::stoi(text().substr(digits, at - digits));
        return place;
    }

    IndexEntry readentry() {
        size_t from = at;
        size_t leader = text().find(" ..", from);
        if (leader == std::string::npos) {
            failhere("not an index entry: each is \"term, more words ..... Section 12\"");
        }
        std::string shown = text().substr(from, leader - from);
        std::string term = shown.substr(0, shown.find(','));
        term = term.substr(0, term.find_last_not_of(' ') + 1);
        if (term.empty()) failhere("an index entry without its term before the dots");
        IndexEntry entry{file, line.number, static_cast<int>(from) + 1, term,
                         written(line, from, from + term.size()), {}};
        at = leader + 1;
        while (here() == '.') ++at;
        if (here() != ' ') failhere("a space, then a section's name and a row after the dots");
        entry.places.push_back(readplace());
        while (here() == ',') {
            ++at;
            entry.places.push_back(readplace());
        }
        if (!atend() && here() != ' ') failhere("the entry runs on past its row number");
        return entry;
    }
};

// The rows a term stands on: the six nearest the row the entry names, in order, and how many
// more, so that a term found all over a section still points at the row it most likely moved to.
std::string rowlist(std::vector<int> rows, int named) {
    size_t shown = std::min<size_t>(rows.size(), 6);
    std::stable_sort(rows.begin(), rows.end(),
                     [named](int a, int b) { return std::abs(a - named) < std::abs(b - named); });
    std::sort(rows.begin(), rows.begin() + static_cast<long>(shown));
    std::string out = rows.size() == 1 ? "row " : "rows ";
    for (size_t k = 0; k < shown; ++k) {
        if (k > 0) out += k + 1 == rows.size() ? " and " : ", ";
        out += std::to_string(rows[k]);
    }
    if (shown < rows.size()) out += " and " + std::to_string(rows.size() - shown) + " more";
    return out;
}

// The sections with a word of the title that begins with name.
std::vector<const IndexedSection*> named(const std::string& name,
                                         const std::vector<IndexedSection>& sections) {
    std::vector<const IndexedSection*> found;
    for (const IndexedSection& section : sections) {
        const std::string& title = section.title;
        for (size_t at = 0; at < title.size(); ++at) {
            bool wordstart = at == 0 || title[at - 1] == ' ';
            if (wordstart && startswithfolded(title, at, name)) {
                found.push_back(&section);
                break;
            }
        }
    }
    return found;
}

std::string titles(const std::vector<const IndexedSection*>& sections) {
    std::string out;
    for (const IndexedSection* section : sections) out += (out.empty() ? "" : ", ") + section->written;
    return out;
}

// What is wrong with one place of an entry, or "" when its row holds the term.
std::string checkplace(const IndexEntry& entry, const IndexPlace& place,
                       const std::vector<IndexedSection>& sections) {
    std::vector<const IndexedSection*> found = named(place.name, sections);
    if (found.empty()) return "no section's title has a word beginning " + place.name;
    if (found.size() > 1) {
        return place.name + " begins a word of " + std::to_string(found.size()) +
               " titles (" + titles(found) + "): write more of one";
    }
    const IndexedSection& section = *found.front();
    const std::vector<Row>& rows = *section.rows;
    int count = static_cast<int>(rows.size());
    if (place.row >= 1 && place.row <= count && holds(rows[place.row - 1], entry.term)) return "";
    std::vector<int> now;
    for (int r = 0; r < count; ++r)
        if (holds(rows[r], entry.term)) now.push_back(r + 1);
    std::string what = place.row >= 1 && place.row <= count
                           ? "row " + std::to_string(place.row) + " of " + section.written +
                                 " does not hold it"
                           : section.written + " has no row " + std::to_string(place.row) + " (it has " +
                                 std::to_string(count) + ")";
    if (now.empty()) return what + ", and no row of that section does now";
    return what + ": it is on " + rowlist(now, place.row) + " now";
}

}  // namespace

std::vector<IndexEntry> readindexline(const SourceLine& line, const std::string& file) {
    LineReader reader{line, file};
    std::vector<IndexEntry> entries;
    for (reader.skipspaces(); !reader.atend(); reader.skipspaces())
        entries.push_back(reader.readentry());
    return entries;
}

std::vector<std::string> checkindex(const std::vector<IndexEntry>& entries,
                                    const std::vector<IndexedSection>& sections) {
    std::vector<std::string> errors;
    for (const IndexEntry& entry : entries) {
        for (const IndexPlace& place : entry.places) {
            std::string what = checkplace(entry, place, sections);
            if (what.empty()) continue;
            errors.push_back(entry.file + ":" + std::to_string(entry.line) + ":" +
                             std::to_string(place.column) + ": index entry \"" + entry.written +
                             "\", " + place.name + " " + std::to_string(place.row) + ": " + what);
        }
    }
    return errors;
}
