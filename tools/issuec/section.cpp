#include "section.h"

#include "markup.h"
#include "paragraph.h"

namespace {

std::string trimmed(const std::string& text) {
    size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(' ') + 1 - from);
}

size_t leadingspaces(const std::string& text) {
    size_t n = text.find_first_not_of(' ');
    return n == std::string::npos ? text.size() : n;
}

bool isblank(const SourceLine& line) { return trimmed(line.text).empty(); }
bool iscomment(const SourceLine& line) { return trimmed(line.text).starts_with("%%"); }
bool isdirective(const SourceLine& line) { return trimmed(line.text).starts_with("::"); }
bool isheading(const SourceLine& line) {
    return line.text.substr(leadingspaces(line.text)).starts_with("## ");
}

int column(size_t index) { return static_cast<int>(index) + 1; }

struct SectionReader {
    const SourceFile& file;
    int firstrow;     // the image row at which the section begins
    size_t next = 0;  // index of the next unread line
    int budget = -1;
    int budgetline = 0;
    size_t budgetindex = 0;  // of the number on that line
    int pendingblanks = 0;  // blank source lines not yet turned into rows
    Section section{file.path, {}, {}, {}, {}};

    bool atend() const { return file.line(next) == nullptr; }
    const SourceLine& peek() const { return *file.line(next); }
    int endline() const { return static_cast<int>(file.linecount()) + 1; }

    [[noreturn]] void failat(const SourceLine& line, size_t index, const std::string& what) const {
        fail(file.path, line.number, column(index), what);
    }

    // Stops at the first row past the issue's last, at the line last read, not after the whole
    // section.
    void store(const Row& row) {
        int rows = firstrow + static_cast<int>(section.rows.size()) + 1;
        if (rows > MaxIssueRows) {
            fail(file.path, static_cast<int>(next), 1,
                 "the issue grows to " + std::to_string(rows) + " rows here: at most " +
                     std::to_string(MaxIssueRows));
        }
        section.rows.push_back(row);
    }

    void emit(const Row& row) {
        for (; pendingblanks > 0; --pendingblanks) store(blankrow(AttrBody));
        store(row);
    }

    void readtitle();
    void readbudget();
    void readbanner();
    void readbody();
    void checkbudget() const;

    template <typename Take>
    void readblock(const SourceLine& opening, Take take);
    void requirewhole(const SourceLine& opening, size_t at, int first);
    void emitkept(const SourceLine& line, uint8_t attribute);
    void emitcentred(const SourceLine& line);
    void readdirective(const SourceLine& line);
    void readheading(const SourceLine& line);
    void readparagraph();
};

void SectionReader::readtitle() {
    if (atend() || !peek().text.starts_with("title:")) {
        fail(file.path, 1, 1, "missing title: a section file begins with a line \"title: ...\"");
    }
    const SourceLine& line = *file.line(next++);
    size_t from = line.text.find_first_not_of(' ', 6);
    std::string title = trimmed(line.text.substr(6));
    if (title.empty()) failat(line, line.text.size(), "missing title after \"title:\"");
    if (title.size() > MaxTitleColumns) {
        failat(line, from + MaxTitleColumns,
               "title of " + std::to_string(title.size()) + " columns: at most " +
                   std::to_string(MaxTitleColumns) + " fit in the contents menu");
    }
    section.titlecells = plaincells(title, AttrBar);
    section.title = trimmed(line.utf8.substr(line.utf8.find(':') + 1));
}

void SectionReader::readbudget() {
    if (atend() || !peek().text.starts_with("rows:")) return;
    const SourceLine& line = *file.line(next++);
    std::string number = trimmed(line.text.substr(5));
    size_t at = line.text.find_first_not_of(' ', 5);  // where the number is, or the line's end
    budgetindex = at == std::string::npos ? line.text.size() : at;
    bool digits = !number.empty() && number.size() <= 5 &&
                  number.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) failat(line, budgetindex, "rows: wants the section's row count, a whole number");
    budget = std::stoi(number);
    budgetline = line.number;
}

// Hands each line of the block to take as it is read, up to its ::end.
template <typename Take>
void SectionReader::readblock(const SourceLine& opening, Take take) {
    while (!atend()) {
        const SourceLine& line = *file.line(next++);
        if (trimmed(line.text) == "::end") return;
        take(line);
    }
    failat(opening, leadingspaces(opening.text),
           "unclosed block: " + trimmed(opening.text) + " has no ::end");
}

// A line kept exactly as written; only its trailing spaces go.
void SectionReader::emitkept(const SourceLine& line, uint8_t attribute) {
    std::string text = line.text.substr(0, line.text.find_last_not_of(' ') + 1);
    if (text.size() > ScreenColumns) {
        failat(line, ScreenColumns,
               "line of " + std::to_string(text.size()) + " columns: at most " +
                   std::to_string(ScreenColumns) + " fit on the screen");
    }
    emit(rowof(plaincells(text, attribute), 0, attribute));
}

void SectionReader::emitcentred(const SourceLine& line) {
    size_t from = leadingspaces(line.text);
    size_t to = line.text.find_last_not_of(' ') + 1;
    Emphasis emphasis;
    std::vector<StyledChar> chars = scanmarkup(line, from, std::max(from, to), emphasis, AttrBody);
    requireclosed(emphasis, file.path, line.number, column(to));
    if (chars.size() > ScreenColumns) {
        failat(line, chars[ScreenColumns].column - 1,
               "centred line of " + std::to_string(chars.size()) + " columns: at most " +
                   std::to_string(ScreenColumns) + " fit");
    }
    emit(centredrow(cellsof(chars), AttrBody));
}

void SectionReader::readbanner() {
    while (!atend() && (isblank(peek()) || iscomment(peek()))) ++next;
    if (atend() || trimmed(peek().text) != "::banner") {
        int line = atend() ? endline() : peek().number;
        fail(file.path, line, 1, "banner missing: a section begins with ::banner ... ::end");
    }
    const SourceLine& opening = *file.line(next++);
    std::vector<const SourceLine*> lines;
    readblock(opening, [&](const SourceLine& line) { lines.push_back(&line); });
    int count = static_cast<int>(lines.size());
    if (count < LeastBannerRows || count > MostBannerRows) {
        failat(opening, leadingspaces(opening.text),
               "banner of " + std::to_string(count) + " rows: it wants " +
                   std::to_string(LeastBannerRows) + " to " + std::to_string(MostBannerRows));
    }
    for (const SourceLine* line : lines) emitkept(*line, AttrEmphasis);
}

void SectionReader::readdirective(const SourceLine& line) {
    std::string name = trimmed(line.text);
    size_t at = leadingspaces(line.text);
    ++next;
    if (name == "::pre" || name == "::hi" || name == "::index") {
        uint8_t attribute = name == "::hi" ? AttrEmphasis : AttrBody;
        bool index = name == "::index";
        // The blank lines before the block become rows at its first line, but are not its own.
        int first = static_cast<int>(section.rows.size()) + pendingblanks;
        readblock(line, [&](const SourceLine& kept) {
            emitkept(kept, attribute);
            if (!index) return;
            for (IndexEntry& entry : readindexline(kept, file.path))
                section.entries.push_back(std::move(entry));
        });
        requirewhole(line, at, first);
    } else if (name == "::center") {
        readblock(line, [&](const SourceLine& centred) { emitcentred(centred); });
    } else if (name == "::end") {
        failat(line, at, "::end with no open block");
    } else if (name == "::banner") {
        failat(line, at, "a second banner: the banner is the first thing of a section, once");
    } else {
        failat(line, at, "unknown directive " + name + " (::pre, ::hi, ::index, ::center, ::end)");
    }
}

// A listing or table (a ::pre or ::hi block) that fits on the PC's 25-row screen is read there
// whole: it must not run over the end of a screen, paged from the section's first row. first is
// the block's first row, counted from 0 (an empty block ends before it, and passes).
void SectionReader::requirewhole(const SourceLine& opening, size_t at, int first) {
    int end = static_cast<int>(section.rows.size());
    int rows = end - first;
    int screenend = (first / ListingScreenRows + 1) * ListingScreenRows;
    if (rows > ListingScreenRows || end <= screenend) return;
    failat(opening, at,
           trimmed(opening.text) + " block of " + std::to_string(rows) +
               " rows over the end of a " + std::to_string(ListingScreenRows) +
               "-row screen (the section's rows " + std::to_string(first + 1) + " to " +
               std::to_string(end) +
               ", paged from its first): it must start on the next screen, at row " +
               std::to_string(screenend + 1) + ", or end by row " + std::to_string(screenend));
}

void SectionReader::readheading(const SourceLine& line) {
    ++next;
    size_t hashes = leadingspaces(line.text);
    size_t from = std::min(line.text.size(), line.text.find_first_not_of(' ', hashes + 2));
    size_t to = std::max(from, line.text.find_last_not_of(' ') + 1);
    Emphasis emphasis;
    std::vector<StyledChar> chars = scanmarkup(line, from, to, emphasis, AttrEmphasis);
    requireclosed(emphasis, file.path, line.number, column(to));
    size_t start = std::max<size_t>(LeastIndent, hashes);
    if (start + chars.size() > ScreenColumns) {
        // The first character past the screen; an empty heading indented past it has none.
        size_t over = start < ScreenColumns ? ScreenColumns - start : 0;
        if (over == chars.size()) {
            failat(line, hashes,
                   "heading indented " + std::to_string(hashes) + " columns starts past column 79");
        }
        failat(line, chars[over].column - 1,
               "heading does not fit: " + std::to_string(chars.size()) + " columns from column " +
                   std::to_string(start) + " run past column 79");
    }
    emit(rowof(cellsof(chars), static_cast<int>(start), AttrEmphasis));
    int row = static_cast<int>(section.rows.size()) - 1;
    for (int height : PageHeights) {
        if ((row + 1) % height != 0) continue;
        failat(line, hashes,
               "heading on the last row of a " + std::to_string(height) +
                   "-row screen (the section's row " + std::to_string(row + 1) +
                   ", paged from its first): it must go with its text to the next screen");
    }
}

// The lines of a paragraph are read as its rows fill, up to the first line that ends it.
void SectionReader::readparagraph() {
    const SourceLine& first = *file.line(next++);
    auto more = [this]() -> const SourceLine* {
        for (; !atend(); ++next) {
            const SourceLine& line = peek();
            if (iscomment(line)) continue;
            if (isblank(line) || isdirective(line) || isheading(line) || startslistitem(line.text))
                return nullptr;
            ++next;
            return &line;
        }
        return nullptr;
    };
    fillparagraph(first, more, file.path, [this](const Row& row) { emit(row); });
}

void SectionReader::readbody() {
    while (!atend()) {
        const SourceLine& line = peek();
        if (iscomment(line)) {
            ++next;
        } else if (isblank(line)) {
            ++pendingblanks;
            ++next;
        } else if (isdirective(line)) {
            readdirective(line);
        } else if (isheading(line)) {
            readheading(line);
        } else {
            readparagraph();
        }
    }
    pendingblanks = 0;  // trailing blank lines of the file are dropped
    store(blankrow(AttrEmphasis));
}

void SectionReader::checkbudget() const {
    int rows = static_cast<int>(section.rows.size());
    if (budget < 0 || budget == rows) return;
    fail(file.path, budgetline, column(budgetindex),
         "the section has " + std::to_string(rows) + " rows, not " + std::to_string(budget) +
             " as its rows: line says");
}

}  // namespace

Section readsection(const SourceFile& file, int firstrow) {
    SectionReader reader{file, firstrow};
    reader.readtitle();
    reader.readbudget();
    reader.readbanner();
    reader.readbody();
    reader.checkbudget();
    return std::move(reader.section);
}
