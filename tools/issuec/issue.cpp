#include "issue.h"

#include <algorithm>
#include <cctype>

namespace {

namespace fs = std::filesystem;

bool issectionfile(const fs::path& path) {
    std::string name = path.filename().string();
    return name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
           name.ends_with(".txt");
}

std::vector<fs::path> sectionfiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (entry.is_regular_file() && issectionfile(entry.path())) files.push_back(entry.path());
    }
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
             "header line of " + std::to_string(text.size()) + " columns: at most 80 fit");
    }
    return centredrow(plaincells(text, AttrHeader), AttrHeader);
}

std::vector<Section> readsections(const std::vector<fs::path>& files, const fs::path& dir,
                                  int headerrows) {
    if (files.empty()) {
        fail(dir.string(), 1, 1, "an empty issue: no section files (NN-name.txt) in the folder");
    }
    std::vector<Section> sections;
    for (const fs::path& path : files) {
        int entry = static_cast<int>(sections.size());
        if (entry == MaxMenuEntries) {
            fail(path.string(), 1, 1, "too many sections: the contents menu holds 15");
        }
        if (headerrows + entry + 1 > MaxFrontBlockLines) {
            fail(path.string(), 1, 1,
                 "too many sections for " + std::to_string(headerrows) +
                     " header lines: header lines and sections make at most 22");
        }
        sections.push_back(readsection(readsource(path)));
    }
    return sections;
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
    if (file.lines.size() > static_cast<size_t>(MaxHeaderRows)) {
        fail(file.path, MaxHeaderRows + 1, 1, "too many header lines: the front screen shows 8");
    }
    std::vector<Row> rows;
    for (const SourceLine& line : file.lines) rows.push_back(headerrow(line, file.path));
    return rows;
}

Issue compileissue(const fs::path& dir) {
    fs::path front = dir / "front.txt";
    if (!fs::is_regular_file(front)) {
        fail(front.string(), 1, 1, "missing front.txt: the front screen's header lines");
    }
    std::vector<Row> header = readfront(readsource(front));
    std::vector<Section> sections =
        readsections(sectionfiles(dir), dir, static_cast<int>(header.size()));

    Issue issue;
    issue.headerrows = static_cast<int>(header.size());
    issue.image.push_back(blankrow(AttrEmphasis));
    for (const Section& section : sections) {
        int start = static_cast<int>(issue.image.size());
        int rows = static_cast<int>(section.rows.size());
        if (start + rows > MaxIssueRows) {
            fail(section.path, 1, 1,
                 "the issue grows to " + std::to_string(start + rows) + " rows here: at most " +
                     std::to_string(MaxIssueRows));
        }
        issue.sections.push_back({section.title, start, rows});
        issue.image.insert(issue.image.end(), section.rows.begin(), section.rows.end());
    }
    issue.image.push_back(zerorow());
    issue.frontblock = frontblock(header, sections);
    return issue;
}
