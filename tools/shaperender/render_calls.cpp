// Drawing calls as text: parsing and drawing.
#include <charconv>
#include <sstream>

#include "circles.h"
#include "ellipses.h"
#include "frame_buffer.h"
#include "lines.h"
#include "render.h"

namespace {

using A = const int16_t*;

struct Routine {
    const char* name;
    int argcount;
    void (*draw)(A);
};

const Routine Routines[] = {
    {"clearscreen", 0, [](A) { clearscreen(); }},
    {"putpixel", 3, [](A a) { putpixel(a[0], a[1], a[2]); }},
    {"putrow", 4, [](A a) { putrow(a[0], a[1], a[2], a[3]); }},
    {"line", 5, [](A a) { line(a[0], a[1], a[2], a[3], a[4]); }},
    {"fastline", 5, [](A a) { fastline(a[0], a[1], a[2], a[3], a[4]); }},
    {"rectangle", 5, [](A a) { rectangle(a[0], a[1], a[2], a[3], a[4]); }},
    {"simplefillrect", 5, [](A a) { simplefillrect(a[0], a[1], a[2], a[3], a[4]); }},
    {"fillrect", 5, [](A a) { fillrect(a[0], a[1], a[2], a[3], a[4]); }},
    {"realcircle", 4, [](A a) { realcircle(a[0], a[1], a[2], a[3]); }},
    {"fixedcircle", 4, [](A a) { fixedcircle(a[0], a[1], a[2], a[3]); }},
    {"circle", 4, [](A a) { circle(a[0], a[1], a[2], a[3]); }},
    {"simplefillcircle", 4, [](A a) { simplefillcircle(a[0], a[1], a[2], a[3]); }},
    {"fillcircle", 4, [](A a) { fillcircle(a[0], a[1], a[2], a[3]); }},
    {"ellipse", 5, [](A a) { ellipse(a[0], a[1], a[2], a[3], a[4]); }},
    {"fillellipse", 5, [](A a) { fillellipse(a[0], a[1], a[2], a[3], a[4]); }},
};

int findroutine(const std::string& name) {
    for (int i = 0; i < int(std::size(Routines)); ++i)
        if (name == Routines[i].name) return i;
    return -1;
}

bool parseint16(const std::string& word, int16_t& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;  // from_chars takes '-' only
    int16_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last) return false;
    value = v;
    return true;
}

bool parseline(const std::string& text, int lineno, DrawCall& call, std::string& error) {
    std::istringstream words(text);
    std::string name;
    words >> name;
    std::string where = "line " + std::to_string(lineno) + ": ";
    call.routine = findroutine(name);
    if (call.routine < 0) {
        error = where + "unknown routine \"" + name + "\"";
        return false;
    }
    call.lineno = lineno;
    call.args.clear();
    for (std::string word; words >> word;) {
        int16_t v;
        if (!parseint16(word, v)) {
            error = where + "\"" + word + "\" is not a 16-bit integer (-32768 to 32767)";
            return false;
        }
        call.args.push_back(v);
    }
    const Routine& r = Routines[call.routine];
    if (int(call.args.size()) != r.argcount) {
        error = where + r.name + " takes " + std::to_string(r.argcount) + " arguments, got " +
                std::to_string(call.args.size());
        return false;
    }
    return true;
}

}  // namespace

bool parsecalls(std::istream& in, std::vector<DrawCall>& calls, std::string& error) {
    std::string text;
    for (int lineno = 1; std::getline(in, text); ++lineno) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#') continue;
        DrawCall call;
        if (!parseline(text, lineno, call, error)) return false;
        calls.push_back(std::move(call));
    }
    return true;
}

void drawcalls(const std::vector<DrawCall>& calls) {
    for (const DrawCall& call : calls) Routines[call.routine].draw(call.args.data());
}

std::string routinelist() {
    std::string list;
    for (const Routine& r : Routines) {
        list += "  ";
        list += r.name;
        list += " (" + std::to_string(r.argcount) + ")\n";
    }
    return list;
}
