#include "paragraph.h"

#include <algorithm>
#include <cctype>

#include "markup.h"

namespace {

struct Word {
    Cells cells;
    int line;
    int column;
    uint8_t joinattribute;  // of the space after it: emphasised inside an emphasis
};

size_t leadingspaces(const std::string& text) {
    size_t n = text.find_first_not_of(' ');
    return n == std::string::npos ? text.size() : n;
}

std::string firstword(const std::string& text) {
    size_t from = leadingspaces(text);
    size_t to = text.find(' ', from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Splits the paragraph into words; a line end counts as a space.
std::vector<Word> wordsof(const std::vector<const SourceLine*>& lines, Emphasis& emphasis) {
    std::vector<Word> words;
    Word word{};
    for (const SourceLine* line : lines) {
        std::vector<StyledChar> chars = scanmarkup(*line, 0, line->text.size(), emphasis, AttrBody);
        uint8_t endattribute = emphasis.open ? AttrEmphasis : AttrBody;
        chars.push_back({Cell{' ', endattribute}, static_cast<int>(line->text.size()) + 1});
        for (const StyledChar& c : chars) {
            if (c.cell.character != ' ') {
                if (word.cells.empty()) word = Word{{}, line->number, c.column, AttrBody};
                word.cells.push_back(c.cell);
            } else if (!word.cells.empty()) {
                word.joinattribute = c.cell.attribute;
                words.push_back(word);
                word.cells.clear();
            }
        }
    }
    return words;
}

// Spaces between a list item's marker and its second word, as written (at least one).
int markergap(const std::string& text) {
    size_t marker = leadingspaces(text);
    size_t after = text.find(' ', marker);
    if (after == std::string::npos) return 1;
    size_t next = text.find_first_not_of(' ', after);
    return next == std::string::npos ? 1 : static_cast<int>(next - after);
}

struct Filler {
    const std::string& file;
    std::vector<Row> rows;
    Cells line;

    void startline(int column, const Word& word) {
        if (column + static_cast<int>(word.cells.size()) > FillWidth) {
            fail(file, word.line, word.column,
                 "a word of " + std::to_string(word.cells.size()) +
                     " characters is too long to wrap in the columns from " +
                     std::to_string(column) + " to " + std::to_string(FillWidth - 1));
        }
        line.assign(column, Cell{' ', AttrBody});
        line.insert(line.end(), word.cells.begin(), word.cells.end());
    }

    // Appends word after spaces spaces when it fits; returns false when it does not.
    bool append(const Word& word, int spaces, uint8_t spaceattribute) {
        if (line.size() + spaces + word.cells.size() > FillWidth) return false;
        line.insert(line.end(), spaces, Cell{' ', spaceattribute});
        line.insert(line.end(), word.cells.begin(), word.cells.end());
        return true;
    }

    void flush() { rows.push_back(rowof(line, 0, AttrBody)); }
};

}  // namespace

bool startslistitem(const std::string& text) {
    std::string word = firstword(text);
    static const char* const bullets[] = {"-", "\x07", "\xFE", "\x10", "\xAF"};
    for (const char* bullet : bullets) {
        if (word == bullet) return true;
    }
    if (word.size() < 2 || (word.back() != '.' && word.back() != ')')) return false;
    std::string body = word.substr(0, word.size() - 1);
    auto isdigit = [](char c) { return c >= '0' && c <= '9'; };
    if (std::all_of(body.begin(), body.end(), isdigit)) return true;
    return body.size() == 1 && std::isalpha(static_cast<unsigned char>(body[0]));
}

std::vector<Row> fillparagraph(const std::vector<const SourceLine*>& lines,
                               const std::string& file) {
    const SourceLine& first = *lines.front();
    Emphasis emphasis;
    std::vector<Word> words = wordsof(lines, emphasis);
    const SourceLine& last = *lines.back();
    requireclosed(emphasis, file, last.number, static_cast<int>(last.text.size()) + 1);

    int indent = std::max<int>(LeastIndent, static_cast<int>(leadingspaces(first.text)));
    bool listitem = startslistitem(first.text);
    int gap = listitem ? markergap(first.text) : 1;
    int hang = listitem ? indent + static_cast<int>(firstword(first.text).size()) + gap : indent;

    Filler filler{file, {}, {}};
    for (size_t k = 0; k < words.size(); ++k) {
        if (k == 0) {
            filler.startline(indent, words[k]);
            continue;
        }
        bool aftermarker = listitem && k == 1 && filler.rows.empty();
        int spaces = aftermarker ? gap : 1;
        uint8_t attribute = aftermarker ? AttrBody : words[k - 1].joinattribute;
        if (!filler.append(words[k], spaces, attribute)) {
            filler.flush();
            filler.startline(hang, words[k]);
        }
    }
    if (!words.empty()) filler.flush();
    return filler.rows;
}
