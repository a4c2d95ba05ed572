#include "issue.h"

#include <algorithm>
#include <cctype>

namespace {

namespace fs = std::filesystem;

// A section's file is NN-name.txt. A name that is plainly meant as one, NN-...txt in any case,
// but is not one (01-.txt, 02-b.TXT) is an error rather than a section left out without a word;
// other files (README.md, a backup 02-b.txt~) are not the issue's.
bool issectionfile(const fs::path& path) {
    std::string name = path.filename().string();
    bool numbered = name.size() >= 3 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                    std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-';
    if (!numbered || name.size() < 7) return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending != ".txt") return false;
    if (name.size() == 7 || !name.ends_with(".txt")) {
        failpath(path.string(), "named like a section file but not NN-name.txt (a name, then "
                                "\".txt\" in small letters): rename it, or it is left out");
    }
    return true;
}

// A source that is not a regular file (a folder, a link to nothing, a loop of links) is an error,
// not a section left out without a word. A link to a regular file counts as the file.
void requireregular(const fs::path& path) {
    std::error_code error, ignored;
    fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) return;
    if (error == std::errc::too_many_symbolic_link_levels) {
        failpath(path.string(), "a loop of symbolic links (" + error.message() + ")");
    }
    if (fs::is_symlink(fs::symlink_status(path, ignored)) &&
        status.type() == fs::file_type::not_found) {
        failpath(path.string(), "a symbolic link to nothing");
    }
    if (error) failpath(path.string(), "cannot read it: " + error.message());
    failpath(path.string(), "not a regular file");
}

std::vector<fs::path> sectionfiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entries(dir, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (!issectionfile(entries->path())) continue;
        requireregular(entries->path());
        files.push_back(entries->path());
    }
    if (error) failpath(dir.string(), "cannot list the folder: " + error.message());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

Row headerrow(const SourceLine& line, const std::string& file) {
    size_t from = line.text.find_first_not_of(' ');
    if (from == std::string::npos) return blankrow(AttrHeader);
    std::string text = line.text.substr(from, line.text.find_last_not_of(' ') + 1 - from);
    if (text.size() > ScreenColumns) {
        fail(file, line.number, static_cast<int>(from + ScreenColumns) + 1,
             "header line of " + std::to_string(text.size()) + " columns: at most " +
                 std::to_string(ScreenColumns) + " fit");
    }
    return centredrow(plaincells(text, AttrHeader), AttrHeader);
}

// The sections in order, the first beginning at image row firstrow.
std::vector<Section> readsections(const std::vector<fs::path>& files, const fs::path& dir,
                                  int headerrows, int firstrow) {
    if (files.empty()) {
        failpath(dir.string(), "an empty issue: the folder holds no section files (NN-name.txt)");
    }
    std::vector<Section> sections;
    for (const fs::path& path : files) {
        int entry = static_cast<int>(sections.size());
        if (entry == MaxMenuEntries) {
            fail(path.string(), 1, 1,
                 "too many sections: the contents menu holds " + std::to_string(MaxMenuEntries));
        }
        if (headerrows + entry + 1 > MaxFrontBlockLines) {
            fail(path.string(), 1, 1,
                 "too many sections for " + std::to_string(headerrows) +
                     " header lines: header lines and sections make at most " +
                     std::to_string(MaxFrontBlockLines));
        }
        sections.push_back(readsection(SourceFile(path), firstrow));
        firstrow += static_cast<int>(sections.back().rows.size());
    }
    return sections;
}

// The index entries of every section against the laid-out sections: all the entries gone stale
// at once, one line each, so that one build lists what a change of the articles moved.
void checkindexes(const std::vector<Section>& sections) {
    std::vector<IndexEntry> entries;
    std::vector<IndexedSection> indexed;
    for (const Section& section : sections) {
        entries.insert(entries.end(), section.entries.begin(), section.entries.end());
        std::string title;
        for (const Cell& cell : section.titlecells) title += static_cast<char>(cell.character);
        indexed.push_back({title, section.title, &section.rows});
    }
    std::vector<std::string> errors = checkindex(entries, indexed);
    if (errors.empty()) return;
    std::string message = errors.front();
    for (size_t k = 1; k < errors.size(); ++k) message += "\n" + errors[k];
    throw SourceError(message);
}

std::vector<Row> frontblock(const std::vector<Row>& header, const std::vector<Section>& sections) {
    std::vector<Row> rows(FrontBlockRows, zerorow());
    std::copy(header.begin(), header.end(), rows.begin());
    for (size_t j = 0; j < sections.size(); ++j) {
        rows[MenuAreaRow + j] = centredrow(sections[j].titlecells, AttrBar);
    }
    return rows;
}

}  // namespace

std::vector<Row> readfront(const SourceFile& file) {
    if (file.line(MaxHeaderRows) != nullptr) {
        fail(file.path, MaxHeaderRows + 1, 1,
             "too many header lines: the front screen shows " + std::to_string(MaxHeaderRows));
    }
    std::vector<Row> rows;
    for (size_t i = 0; file.line(i) != nullptr; ++i)
        rows.push_back(headerrow(*file.line(i), file.path));
    return rows;
}

Issue compileissue(const fs::path& dir) {
    std::error_code error;
    fs::file_status folder = fs::status(dir, error);
    if (error) failpath(dir.string(), "cannot read the folder: " + error.message());
    if (!fs::is_directory(folder)) failpath(dir.string(), "not a folder");
    fs::path front = dir / "front.txt";
    if (fs::symlink_status(front, error).type() == fs::file_type::not_found) {
        fail(front.string(), 1, 1, "missing front.txt: the front screen's header lines");
    }
    if (error) failpath(front.string(), "cannot read it: " + error.message());
    requireregular(front);
    std::vector<Row> header = readfront(SourceFile(front));

    Issue issue;
    issue.headerrows = static_cast<int>(header.size());
    issue.image.push_back(blankrow(AttrEmphasis));
    std::vector<Section> sections = readsections(sectionfiles(dir), dir, issue.headerrows,
                                                 static_cast<int>(issue.image.size()));
    for (const Section& section : sections) {
        int start = static_cast<int>(issue.image.size());
        int rows = static_cast<int>(section.rows.size());
        issue.sections.push_back({section.title, start, rows});
        issue.image.insert(issue.image.end(), section.rows.begin(), section.rows.end());
    }
    checkindexes(sections);
    issue.image.push_back(zerorow());
    issue.frontblock = frontblock(header, sections);
    return issue;
}
