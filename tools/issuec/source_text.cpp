#include "source_text.h"

#include <cerrno>
#include <cstring>

#include "cp437.h"

void fail(const std::string& file, int line, int column, const std::string& what) {
    throw SourceError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                      what);
}

void failpath(const std::string& path, const std::string& reason) {
    throw SourceError("issuec: " + path + ": " + reason);
}

namespace {

struct Utf8Reader {
    const std::string& bytes;
    size_t at = 0;

    uint8_t byte(size_t i) const { return static_cast<uint8_t>(bytes[i]); }

    // The next code point, or -1 when the bytes at the cursor are not well-formed UTF-8.
    long next() {
        uint8_t lead = byte(at++);
        if (lead < 0x80) return lead;
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0 || lead > 0xF4) return -1;
        long codepoint = lead & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            if (at >= bytes.size() || (byte(at) & 0xC0) != 0x80) return -1;
            codepoint = (codepoint << 6) | (byte(at++) & 0x3F);
        }
        static const long least[] = {0, 0x80, 0x800, 0x10000};
        bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
        if (codepoint < least[extra] || surrogate || codepoint > 0x10FFFF) return -1;
        return codepoint;
    }
};

std::string describe(long codepoint) {
    char buffer[24];
    snprintf(buffer, sizeof buffer, "U+%04lX", static_cast<unsigned long>(codepoint));
    return buffer;
}

std::string utf8of(char32_t codepoint) {
    std::string out;
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | codepoint >> 6);
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {  // the glyphs of code page 437 are all in the first plane
        out += static_cast<char>(0xE0 | codepoint >> 12);
        out += static_cast<char>(0x80 | (codepoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    return out;
}

}  // namespace

std::string tocp437(const std::string& utf8, const std::string& file, int line) {
    std::string text;
    Utf8Reader reader{utf8};
    while (reader.at < utf8.size()) {
        int column = static_cast<int>(text.size()) + 1;
        long codepoint = reader.next();
        if (codepoint < 0) fail(file, line, column, "invalid UTF-8");
        if (codepoint == '\t') fail(file, line, column, "a tab: use spaces");
        if (codepoint < 0x20 || codepoint == 0x7F) {
            // A control character: its byte is written as the glyph code page 437 shows for it.
            char32_t glyph = Cp437Unicode[codepoint];
            char byte[24];
            snprintf(byte, sizeof byte, "0x%02lX", static_cast<unsigned long>(codepoint));
            fail(file, line, column,
                 "control character " + describe(codepoint) + ": write byte " + byte +
                     " as its glyph " + utf8of(glyph) + " (" + describe(glyph) + ")");
        }
        int byte = cp437byte(static_cast<char32_t>(codepoint));
        if (byte < 0) {
            fail(file, line, column,
                 "character " + describe(codepoint) + " has no code page 437 form");
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

SourceFile::SourceFile(const std::filesystem::path& name)
    : path(name.string()), in(name, std::ios::binary) {
    if (!in) failpath(path, std::string("cannot read the file: ") + std::strerror(errno));
}

const SourceLine* SourceFile::line(size_t index) const {
    for (std::string utf8; lines.size() <= index;) {
        if (!std::getline(in, utf8)) {
            if (in.bad())
                failpath(path, std::string("cannot read the file: ") + std::strerror(errno));
            return nullptr;
        }
        if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
        int number = static_cast<int>(lines.size()) + 1;
        std::string text = tocp437(utf8, path, number);
        lines.push_back({number, std::move(utf8), std::move(text)});
    }
    return &lines[index];
}

size_t SourceFile::linecount() const {
    while (line(lines.size()) != nullptr) {
    }
    return lines.size();
}
