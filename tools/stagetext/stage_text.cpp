#include "stage_text.h"

#include "routine_table.h"

std::string numberword(unsigned n) {
    static const char* const ones[] = {"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n >= 1000) return std::to_string(n);
    if (n >= 100) {
        std::string words = std::string(ones[n / 100]) + " hundred";
        return n % 100 == 0 ? words : words + " and " + numberword(n % 100);
    }
    if (n >= 20) {
        std::string words = tens[n / 10];
        if (n % 10) {
            words += '-';
            words += numberword(n % 10);
        }
        return words;
    }
    return ones[n];
}

namespace {

std::string padded(std::string s, size_t width, bool right) {
    std::string pad(s.size() < width ? width - s.size() : 0, ' ');
    return right ? pad + s : s + pad;
}

std::string stagelist() {
    size_t namewidth = 0;
    for (uint8_t s = 0; s < StageCount; ++s) {
        size_t n = std::string(demostages[s].name).size();
        namewidth = n > namewidth ? n : namewidth;
    }
    const size_t numberwidth = std::to_string(unsigned(StageCount)).size();
    std::string list;
    for (uint8_t s = 0; s < StageCount; ++s) {
        list += padded(std::to_string(s + 1), numberwidth, true) + "  ";
        list += padded(demostages[s].name, namewidth, false) + "  ";
        list += padded(std::to_string(demostages[s].batchsize), 3, true);
        if (s + 1 < StageCount) list += "\n";
    }
    return list;
}

bool value(const std::string& name, std::string& out) {
    if (name == "stages")
        out = std::to_string(unsigned(StageCount));
    else if (name == "stages in words")
        out = numberword(StageCount);
    else if (name == "first stage")
        out = demostages[0].name;
    else if (name == "last stage")
        out = demostages[StageCount - 1].name;
    else if (name == "stage list")
        out = stagelist();
    else
        return false;
    return true;
}

}  // namespace

bool fillstages(const std::string& text, std::string& out, std::string& error) {
    out.clear();
    size_t at = 0;
    for (size_t open; (open = text.find("{{", at)) != std::string::npos;) {
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "a {{ at offset " + std::to_string(open) + " is never closed";
            return false;
        }
        std::string name = text.substr(open + 2, close - open - 2);
        std::string filled;
        if (!value(name, filled)) {
            error = "no such placeholder: {{" + name + "}}";
            return false;
        }
        out += text.substr(at, open - at) + filled;
        at = close + 2;
    }
    out += text.substr(at);
    return true;
}
