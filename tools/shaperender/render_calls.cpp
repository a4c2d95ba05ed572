// Drawing calls as text: parsing and drawing.
#include <charconv>
#include <sstream>

#include "render.h"
#include "routine_table.h"

namespace {

bool parseint16(const std::string& word, int16_t& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') {  // from_chars takes '-' only, and one sign is all
        ++first;
        if (first != last && *first == '-') return false;
    }
    int16_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last) return false;
    value = v;
    return true;
}

// A word of the input as a message shows it: printable ASCII as it is (quote and backslash
// escaped), any other byte as \xNN, and a long word cut short.
std::string quoted(const std::string& word) {
    constexpr size_t Longest = 40;
    std::string shown = "\"";
    for (size_t i = 0; i < word.size() && i < Longest; ++i) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        }
    }
    shown += "\"";
    if (word.size() > Longest) shown += " (" + std::to_string(word.size()) + " bytes, cut short)";
    return shown;
}

bool parseline(const std::string& text, const std::string& source, int lineno, DrawCall& call,
               std::string& error) {
    std::istringstream words(text);
    std::string name;
    words >> name;
    std::string where = source + ":" + std::to_string(lineno) + ": ";
    call.routine = findroutine(name.c_str());
    if (call.routine == RoutineCount) {
        error = where + "unknown routine " + quoted(name);
        return false;
    }
    call.lineno = lineno;
    call.args.clear();
    for (std::string word; words >> word;) {
        int16_t v;
        if (!parseint16(word, v)) {
            error = where + quoted(word) + " is not a 16-bit integer (-32768 to 32767)";
            return false;
        }
        call.args.push_back(v);
    }
    const ShapeRoutine& r = shaperoutines[call.routine];
    if (call.args.size() != r.arity) {
        error = where + r.name + " takes " + std::to_string(r.arity) + " arguments, got " +
                std::to_string(call.args.size());
        return false;
    }
    return true;
}

}  // namespace

bool parsecalls(std::istream& in, const std::string& source, std::vector<DrawCall>& calls,
                std::string& error) {
    std::string text;
    for (int lineno = 1; std::getline(in, text); ++lineno) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#') continue;
        DrawCall call;
        if (!parseline(text, source, lineno, call, error)) return false;
        calls.push_back(std::move(call));
    }
    return true;
}

void drawcalls(const std::vector<DrawCall>& calls) {
    for (const DrawCall& call : calls) shaperoutines[call.routine].draw(call.args.data());
}

std::string routinelist() {
    std::string list;
    for (const ShapeRoutine& r : shaperoutines)
        list += "  " + std::string(r.name) + " (" + std::to_string(r.arity) + ")\n";
    return list;
}

std::string routinetable() {
    std::string table;
    for (uint8_t i = 0; i < RoutineCount; ++i) {
        const ShapeRoutine& r = shaperoutines[i];
        // Each field appended in its own steps: GCC 12 warns (-Wrestrict, falsely) on
        // " " + std::to_string(...) in an optimised build.
        auto field = [&table](long value) {
            table += ' ';
            table += std::to_string(value);
        };
        table += r.name;
        field(r.arity);
        if (i < StageCount) {
            field(i + 1);
            field(r.batchsize);
            for (uint8_t a = 0; a < r.arity; ++a) field(r.bounds[a]);
        }
        table += "\n";
    }
    return table;
}
