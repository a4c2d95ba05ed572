#include "paragraph.h"

#include <algorithm>
#include <cctype>
#include <functional>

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

// Hands the paragraph's words to take one at a time, in order; a line end counts as a space.
// Returns the paragraph's last line.
template <typename Take>
const SourceLine& eachword(const SourceLine& first, const std::function<const SourceLine*()>& more,
                           Emphasis& emphasis, Take take) {
    Word word{};
    const SourceLine* last = &first;
    for (const SourceLine* line = &first; line != nullptr; line = more()) {
        last = line;
        auto onechar = [&](const StyledChar& c) {
            if (c.cell.character != ' ') {
                if (word.cells.empty()) word = Word{{}, line->number, c.column, AttrBody};
                word.cells.push_back(c.cell);
            } else if (!word.cells.empty()) {
                word.joinattribute = c.cell.attribute;
                take(word);
                word.cells.clear();
            }
        };
        eachstyledchar(*line, 0, line->text.size(), emphasis, AttrBody, onechar);
        uint8_t endattribute = emphasis.open ? AttrEmphasis : AttrBody;
        onechar({Cell{' ', endattribute}, static_cast<int>(line->text.size()) + 1});
    }
    return *last;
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
    const std::function<void(const Row&)>& emit;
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

    void flush() { emit(rowof(line, 0, AttrBody)); }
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

void fillparagraph(const SourceLine& first, const std::function<const SourceLine*()>& more,
                   const std::string& file, const std::function<void(const Row&)>& emit) {
    int indent = std::max<int>(LeastIndent, static_cast<int>(leadingspaces(first.text)));
    bool listitem = startslistitem(first.text);
    int gap = listitem ? markergap(first.text) : 1;
    int hang = listitem ? indent + static_cast<int>(firstword(first.text).size()) + gap : indent;

    // Rows go out as they fill, so a paragraph past the last row stops there.
    Filler filler{file, emit, {}};
    size_t count = 0;
    uint8_t joinattribute = AttrBody;  // of the space after the word before
    Emphasis emphasis;
    const SourceLine& last = eachword(first, more, emphasis, [&](const Word& word) {
        if (count == 0) {
            filler.startline(indent, word);
        } else {
            bool aftermarker = listitem && count == 1;
            int spaces = aftermarker ? gap : 1;
            uint8_t attribute = aftermarker ? AttrBody : joinattribute;
            if (!filler.append(word, spaces, attribute)) {
                filler.flush();
                filler.startline(hang, word);
            }
        }
        ++count;
        joinattribute = word.joinattribute;
    });
    requireclosed(emphasis, file, last.number, static_cast<int>(last.text.size()) + 1);
    if (count > 0) filler.flush();
}
