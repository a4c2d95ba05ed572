// issuec run as the build runs it, on bad sources: each must fail with file:line:column and the
// reason on standard error, exit status 1, and no output file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const std::string Front = "\nTEST\n";

// A good section around body, which starts at line 8.
std::string section(const std::string& body, const std::string& title = "Test") {
    return "title: " + title + "\n::banner\nA\nB\nC\nD\n::end\n" + body;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class Issuec : public ::testing::Test {
public:
    fs::path dir = fs::temp_directory_path() / ("issuec-test-" + std::to_string(getpid()));
    fs::path src = dir / "src";
    fs::path output = dir / "issue_image.cpp";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(src);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const Files& files) {
        for (const auto& [name, content] : files)
            std::ofstream(src / name, std::ios::binary) << content;
    }

    Outcome run(const std::string& arguments) { return run(ISSUEC, arguments); }
    Outcome run(const std::string& program, const std::string& arguments) {
        std::string command = program + " " + arguments + " >" + (dir / "out").string() + " 2>" +
                              (dir / "err").string();
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"),
                slurp(dir / "err")};
    }

    Outcome compile() { return run("-o " + output.string() + " " + src.string()); }
};

struct BadSource {
    const char* what;
    Files files;
    std::string where;  // file:line:column, the file relative to the sources
    std::string says;   // a part of the message
};

std::string lines(int count, const std::string& line) {
    std::string text;
    for (int k = 0; k < count; ++k) text += line + "\n";
    return text;
}

// Alpha (row 5: "  Alpha text.") and an index whose one line is entries (line 9 of 02-i.txt).
Files indexed(const std::string& entries, const std::string& title = "Index") {
    return {{"01-a.txt", section("Alpha text.\n", "Alpha")},
            {"02-i.txt", section("::index\n" + entries + "\n::end\n", title)}};
}

std::vector<BadSource> badsources() {
    std::string longword(77, 'w');
    std::string sixteen;
    // clang-format off
    std::vector<BadSource> cases = {
        {"no code page 437 form", {{"01-a.txt", section("A price of 5 \xE2\x82\xAC.\n")}},
         "01-a.txt:8:14", "U+20AC has no code page 437 form"},
        {"tab", {{"01-a.txt", section("Text\twith a tab\n")}}, "01-a.txt:8:5", "tab"},
        {"control character", {{"01-a.txt", section("A \x01 smile.\n")}}, "01-a.txt:8:3",
         "control character U+0001: write byte 0x01 as its glyph \xE2\x98\xBA (U+263A)"},
        {"delete", {{"01-a.txt", section("A \x7F house.\n")}}, "01-a.txt:8:3",
         "control character U+007F: write byte 0x7F as its glyph \xE2\x8C\x82 (U+2302)"},
        {"invalid UTF-8", {{"01-a.txt", section("Bad \xC3\x28 byte\n")}}, "01-a.txt:8:5",
         "invalid UTF-8"},
        {"overlong UTF-8", {{"01-a.txt", section("ok\nBad \xC0\xAF\n")}}, "01-a.txt:9:5",
         "invalid UTF-8"},
        {"preformatted line over 80", {{"01-a.txt", section("::pre\n" + std::string(81, 'x') + "\n::end\n")}},
         "01-a.txt:9:81", "81 columns"},
        {"banner line over 80",
         {{"01-a.txt", "title: T\n::banner\n" + std::string(81, '#') + "\nB\nC\nD\n::end\n"}},
         "01-a.txt:3:81", "81 columns"},
        {"centred line over 80",
         {{"01-a.txt", section("::center\n  *" + std::string(81, 'c') + "*\n::end\n")}},
         "01-a.txt:9:84", "81 columns"},
        {"word too long to wrap", {{"01-a.txt", section("Short " + longword + "\n")}},
         "01-a.txt:8:7", "too long to wrap"},
        {"heading does not fit", {{"01-a.txt", section("## " + std::string(79, 'h') + "\n")}},
         "01-a.txt:8:82", "heading does not fit"},
        {"heading indented past the screen",
         {{"01-a.txt", section(std::string(100, ' ') + "## heading\n")}}, "01-a.txt:8:104",
         "7 columns from column 100 run past column 79"},
        {"empty heading indented past the screen",
         {{"01-a.txt", section(std::string(81, ' ') + "## \n")}}, "01-a.txt:8:82",
         "heading indented 81 columns starts past column 79"},
        {"unclosed emphasis", {{"01-a.txt", section("An *open\nemphasis here\n\nNext.\n")}},
         "01-a.txt:9:14", "unclosed emphasis: the * at line 8 column 4"},
        {"unclosed emphasis in a heading", {{"01-a.txt", section("## A *head\n")}},
         "01-a.txt:8:11", "unclosed emphasis"},
        {"unclosed block", {{"01-a.txt", section("Text.\n  ::pre\nlisting\n")}}, "01-a.txt:9:3",
         "::pre has no ::end"},
        {"unclosed banner", {{"01-a.txt", "title: T\n::banner\nA\nB\nC\nD\n"}}, "01-a.txt:2:1",
         "::banner has no ::end"},
        {"unknown directive", {{"01-a.txt", section("::list\n")}}, "01-a.txt:8:1",
         "unknown directive ::list"},
        {"stray ::end", {{"01-a.txt", section("::end\n")}}, "01-a.txt:8:1", "no open block"},
        {"missing title", {{"01-a.txt", "::banner\nA\nB\nC\nD\n::end\n"}}, "01-a.txt:1:1",
         "missing title"},
        {"empty title", {{"01-a.txt", section("", "  ")}}, "01-a.txt:1:10", "missing title"},
        {"title over 78", {{"01-a.txt", section("", std::string(79, 't'))}}, "01-a.txt:1:86",
         "79 columns"},
        {"banner missing", {{"01-a.txt", "title: T\n\nBody first.\n"}}, "01-a.txt:3:1",
         "banner missing"},
        {"banner of 3 rows", {{"01-a.txt", "title: T\n::banner\nA\nB\nC\n::end\n"}},
         "01-a.txt:2:1", "banner of 3 rows"},
        {"banner of 10 rows", {{"01-a.txt", "title: T\n::banner\n" + lines(10, "X") + "::end\n"}},
         "01-a.txt:2:1", "banner of 10 rows"},
        {"row budget differs",
         {{"01-a.txt", "title: T\nrows: 9\n::banner\nA\nB\nC\nD\n::end\nOne.\n"}},
         "01-a.txt:2:7", "the section has 6 rows, not 9"},
        // A heading ends a screen, paged from the section's first row (the banner is rows 1-4).
        {"heading on the last row of a 24-row screen",
         {{"01-a.txt", section("::pre\n" + lines(19, "x") + "::end\n## Cut off\nIts text.\n")}},
         "01-a.txt:29:1", "last row of a 24-row screen (the section's row 24"},
        {"heading on the last row of a second 25-row screen",
         {{"01-a.txt", section("::pre\n" + lines(45, "x") + "::end\n  ## Cut off\n")}},
         "01-a.txt:55:3", "last row of a 25-row screen (the section's row 50"},
        // A listing or table that fits on a 25-row screen runs over the end of one; the blank
        // row before it is not its own.
        {"block over the end of a second 25-row screen",
         {{"01-a.txt",
           section("::pre\n" + lines(43, "x") + "::end\n\n::pre\n" + lines(5, "y") + "::end\n")}},
         "01-a.txt:54:1",
         "::pre block of 5 rows over the end of a 25-row screen (the section's rows 49 to 53, "
         "paged from its first): it must start on the next screen, at row 51, or end by row 50\n"},
        {"::hi block of 25 rows not on a screen of its own",
         {{"01-a.txt", section("::hi\n" + lines(25, "x") + "::end\n")}}, "01-a.txt:8:1",
         "::hi block of 25 rows over the end of a 25-row screen (the section's rows 5 to 29"},
        {"row budget not a number", {{"01-a.txt", "title: T\nrows:  many\n"}}, "01-a.txt:2:8",
         "whole number"},
        {"row budget missing", {{"01-a.txt", "title: T\nrows:\n"}}, "01-a.txt:2:6",
         "whole number"},
        {"row budget differs, its number close to rows:",
         {{"01-a.txt", "title: T\nrows:0\n::banner\nA\nB\nC\nD\n::end\nOne.\n"}},
         "01-a.txt:2:6", "the section has 6 rows, not 0"},
        {"header line over 80", {{"front.txt", "\n" + std::string(81, 'f') + "\n"}},
         "front.txt:2:81", "81 columns"},
        {"too many header lines", {{"front.txt", lines(9, "H")}}, "front.txt:9:1",
         "too many header lines"},
        {"empty issue", {}, "", "an empty issue: the folder holds no section files"},
        // An index entry's term must stand on the row it names (Alpha's row 5).
        {"index entry on a moved row", indexed("  Alpha text ..... Alpha 6"), "02-i.txt:9:20",
         "index entry \"Alpha text\", Alpha 6: row 6 of Alpha does not hold it: it is on row 5 now"},
        {"index entry past its section's end", indexed("  Alpha text ... Alpha 7"),
         "02-i.txt:9:18", "Alpha has no row 7 (it has 6): it is on row 5 now"},
        {"index entry for a term gone", indexed("  Gamma ... Alpha 5"), "02-i.txt:9:13",
         "row 5 of Alpha does not hold it, and no row of that section does now"},
        {"index entry for a term on many rows, the nearest named",
         {{"01-a.txt", section("::pre\n" + lines(9, "Alpha") + "::end\n", "Alpha")},
          {"02-i.txt", section("::index\n  Alpha ... Alpha 14\n::end\n", "Index")}},
         "02-i.txt:9:13", "it is on rows 8, 9, 10, 11, 12, 13 and 3 more now"},
        {"index entry for no section", indexed("  Alpha text ... Zeta 5"), "02-i.txt:9:18",
         "no section's title has a word beginning Zeta"},
        {"index entry for two sections", indexed("  Alpha text ... Alph 5", "Alphabet"),
         "02-i.txt:9:18", "Alph begins a word of 2 titles (Alpha, Alphabet): write more of one"},
        {"index line that is no entry", indexed("  Alpha text   Alpha 5"), "02-i.txt:9:3",
         "not an index entry"},
        {"index entry without its row", indexed("  Alpha text ... Alpha"), "02-i.txt:9:23",
         "a row number after the section's name Alpha"},
        {"index entry running on", indexed("  Alpha text ... Alpha 5x"), "02-i.txt:9:25",
         "the entry runs on past its row number"},
    };
    // clang-format on
    Files many;
    for (int k = 1; k <= 16; ++k)
        many.push_back({(k < 10 ? "0" : "") + std::to_string(k) + "-s.txt", section("")});
    cases.push_back({"too many sections", many, "16-s.txt:1:1", "too many sections"});
    Files crowded = many;
    crowded.resize(15);
    crowded.push_back({"front.txt", lines(8, "H")});
    cases.push_back({"header lines and sections over 22", crowded, "15-s.txt:1:1",
                     "too many sections for 8 header lines"});
    // 1 + 6 rows before 02-b.txt; its closing row is the 32767th.
    cases.push_back({"issue over 32766 rows",
                     {{"01-a.txt", section("x\n")},
                      {"02-b.txt", section("::pre\n" + lines(32755, "") + "::end\n")}},
                     "02-b.txt:32764:1",
                     "the issue grows to 32767 rows here"});
    // Its 32756th line is the 32767th row: the rest is never laid out.
    cases.push_back(
        {"issue far past 32766 rows",
         {{"01-a.txt", section("x\n")}, {"02-b.txt", section(lines(100000, std::string(70, 'w')))}},
         "02-b.txt:32764:1",
         "the issue grows to 32767 rows here"});
    return cases;
}

}  // namespace

TEST_F(Issuec, BadSourcesFailWithTheirPlaceAndWriteNothing) {
    for (const BadSource& bad : badsources()) {
        SCOPED_TRACE(bad.what);
        SetUp();
        write({{"front.txt", Front}});
        write(bad.files);
        Outcome result = compile();
        EXPECT_EQ(result.status, 1);
        std::string where = (src / bad.where).string();
        if (bad.where.empty()) where = "issuec: " + src.string();  // the folder itself
        EXPECT_EQ(result.err.rfind(where + ": ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(output));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
            << "only src, out and err: no temporary file left behind";
    }
}

// Blocks that keep to their 25-row screens, paged from the section's first row (the banner is
// rows 1-4), compile.
TEST_F(Issuec, BlocksWholeOnTheirScreensCompile) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"ending on the last row of a 25-row screen, over the end of a 24-row one",
         "::pre\n" + lines(21, "x") + "::end\n"},
        {"on the next screen after a blank row that ends this one",
         "::pre\n" + lines(20, "x") + "::end\n\n::hi\n" + lines(5, "y") + "::end\n"},
        {"longer than a screen", "::pre\n" + lines(26, "x") + "::end\n"},
        {"empty, at a screen's end", "::pre\n" + lines(21, "x") + "::end\n::pre\n::end\nText.\n"},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        write({{"front.txt", Front}, {"01-a.txt", section(body)}});
        Outcome result = run("--summary " + src.string());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    }
}

// Entries side by side, a term up to its comma in any case, a section named by the start of a
// word of its title, more places than one: all on their rows, so the index compiles.
TEST_F(Issuec, IndexOnItsRowsCompiles) {
    write({{"front.txt", Front},
           {"01-a.txt", section("Alpha text.\n\nMore about the index.\n", "Alpha")},
           {"02-i.txt",
            section("::index\n  alpha, its text ... Alph 5    index .. Alpha 7, Ind 5\n::end\n",
                    "The Index")}});
    Outcome result = run("--summary " + src.string());
    EXPECT_EQ(result.status, 0) << result.err;
}

// One build lists every stale entry, each on a line of its own.
TEST_F(Issuec, StaleIndexEntriesAreListedTogether) {
    write({{"front.txt", Front}});
    write(indexed("  Alpha text ... Alpha 6    Gamma ... Alpha 5"));
    Outcome result = compile();
    EXPECT_EQ(result.status, 1);
    std::string file = (src / "02-i.txt").string();
    EXPECT_EQ(result.err, file + ":9:18: index entry \"Alpha text\", Alpha 6: row 6 of Alpha does "
                                 "not hold it: it is on row 5 now\n" +
                              file + ":9:39: index entry \"Gamma\", Alpha 5: row 5 of Alpha does "
                                     "not hold it, and no row of that section does now\n");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(Issuec, LargestIssue) {
    // 1 + 6 + (4 + 32754 + 1) = 32766 rows: the most whose image, with its zero row, fits.
    write({{"front.txt", Front},
           {"01-a.txt", section("x\n")},
           {"02-b.txt", section("::pre\n" + lines(32754, "") + "::end\n")}});
    Outcome result = run("--summary " + src.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"rowcount\":32766,"), std::string::npos) << result.out;
}

TEST_F(Issuec, MissingFrontBlock) {
    write({{"01-a.txt", section("Text.\n")}});
    Outcome result = compile();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind((src / "front.txt").string() + ":1:1: missing front.txt", 0), 0u)
        << result.err;
    EXPECT_FALSE(fs::exists(output));
}

// Paths issuec cannot use: "issuec: path: reason", status 1, nothing written, and what -o named
// left as it was.
TEST_F(Issuec, UnusablePathsAreNamedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(Issuec&)> prepare;
        std::string arguments;  // the sources are in src; output is the -o path
        std::string path;       // the path the message names
        std::string says;
    };
    const fs::path fifo = dir / "fifo";
    const fs::path link = dir / "link.cpp";
    const std::vector<Case> cases = {
        {"no such folder", [](Issuec&) {}, "--summary " + (dir / "none").string(),
         (dir / "none").string(), "cannot read the folder"},
        {"a file for the folder", [](Issuec&) {}, "--summary " + (src / "front.txt").string(),
         (src / "front.txt").string(), "not a folder"},
        {"a folder named like a section", [&](Issuec&) { fs::create_directory(src / "02-b.txt"); },
         "--summary " + src.string(), (src / "02-b.txt").string(), "not a regular file"},
        {"a link to nothing named like a section",
         [&](Issuec&) { fs::create_symlink(dir / "gone.txt", src / "02-b.txt"); },
         "--summary " + src.string(), (src / "02-b.txt").string(), "a symbolic link to nothing"},
        {"a loop of links named like a section",
         [&](Issuec&) { fs::create_symlink(src / "02-b.txt", src / "02-b.txt"); },
         "--summary " + src.string(), (src / "02-b.txt").string(), "a loop of symbolic links"},
        {"a section's name without its name",
         [&](Issuec&) { std::ofstream(src / "02-.txt") << section(""); },
         "--summary " + src.string(), (src / "02-.txt").string(), "not NN-name.txt"},
        {"a section's name in capitals",
         [&](Issuec&) { std::ofstream(src / "02-b.TXT") << section(""); },
         "--summary " + src.string(), (src / "02-b.TXT").string(), "not NN-name.txt"},
        {"a folder for front.txt",
         [&](Issuec&) {
             fs::remove(src / "front.txt");
             fs::create_directory(src / "front.txt");
         },
         "--summary " + src.string(), (src / "front.txt").string(), "not a regular file"},
        {"-o onto a fifo", [&](Issuec&) { ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0); },
         "-o " + fifo.string() + " " + src.string(), fifo.string(), "not a regular file"},
        {"-o onto a folder", [&](Issuec&) { fs::create_directory(output); },
         "-o " + output.string() + " " + src.string(), output.string(), "not a regular file"},
        {"-o onto a link", [&](Issuec&) { fs::create_symlink(dir / "target.cpp", link); },
         "-o " + link.string() + " " + src.string(), link.string(), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        write({{"front.txt", Front}, {"01-a.txt", section("Text.\n")}});
        c.prepare(*this);
        auto before = fs::symlink_status(fifo).type();
        Outcome result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("issuec: " + c.path + ": ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(fs::symlink_status(fifo).type(), before);
        EXPECT_FALSE(fs::exists(dir / "target.cpp"));
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
    }
}

// A folder the user may not read. Root reads every folder, so as root issuec runs as nobody.
TEST_F(Issuec, UnreadableFolderIsNamed) {
    std::string as;
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        fs::permissions(dir, fs::perms::all);  // nobody writes the output's folder
    }
    write({{"front.txt", Front}, {"01-a.txt", section("Text.\n")}});
    fs::permissions(src, fs::perms::none);
    Outcome result = run(as + ISSUEC, "-o " + output.string() + " " + src.string());
    fs::permissions(src, fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("issuec: " + src.string(), 0), 0u) << result.err;
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(Issuec, SummaryOntoAFullDeviceFails) {
    write({{"front.txt", Front}, {"01-a.txt", section("Text.\n")}});
    std::string command = std::string(ISSUEC) + " --summary " + src.string() + " >/dev/full 2>" +
                          (dir / "err").string();
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(slurp(dir / "err"), "issuec: write error: No space left on device\n");
}

TEST_F(Issuec, SummaryOfTheFixture) {
    Outcome result = run(std::string("--summary ") + FIXTURE_DIR);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\"headerrows\":3,\"menuentries\":2,\"rowcount\":28,\"sections\":["
              "{\"title\":\"Alpha\",\"start\":1,\"rows\":21},"
              "{\"title\":\"Beta Section\",\"start\":22,\"rows\":6}]}\n");
}

TEST_F(Issuec, SummaryTitleAsWrittenAndEscaped) {
    write({{"front.txt", Front},
           {"01-a.txt", section("", "Caf\xC3\xA9 \"quoted\" \\ \xE2\x96\xBA")}});
    Outcome result = run("--summary " + src.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"title\":\"Caf\xC3\xA9 \\\"quoted\\\" \\\\ \xE2\x96\xBA\""),
              std::string::npos)
        << result.out;
}

// Beside the sources, files that are not the issue's (notes, an editor's backup) are left alone.
TEST_F(Issuec, GoodSourceWritesTheImageAndReplacesAnOldOne) {
    write({{"front.txt", Front},
           {"01-a.txt", section("Text.\r\n")},
           {"01-a.txt~", "a backup"},
           {"README.md", "notes"}});
    std::ofstream(output) << "stale";
    Outcome result = compile();
    EXPECT_EQ(result.status, 0) << result.err;
    std::string generated = slurp(output);
    EXPECT_NE(generated.find("static constexpr IssueData<1> issuedata"), std::string::npos);
    EXPECT_NE(generated.find("IssueImage[(7 + 1) * 160]"), std::string::npos);
    EXPECT_NE(generated.find("constinit const IssueRecord issue"), std::string::npos);
}

// A folder's name is outside text: a newline, a quote, a backslash, a comment's end in it must
// not become code. The generated source compiles, and the name is on its first line only.
TEST_F(Issuec, FolderNameStaysInertInTheGeneratedSource) {
    const fs::path odd = dir / "nl\n#error injected\n\" \\ */ end\\";
    fs::create_directories(odd);
    std::ofstream(odd / "front.txt", std::ios::binary) << Front;
    std::ofstream(odd / "01-a.txt", std::ios::binary) << section("Text.\n");
    const std::string quotedodd = "'" + odd.string() + "'";  // no single quote in the name
    Outcome result = run("-o " + output.string() + " " + quotedodd);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string generated = slurp(output);
    std::string first = generated.substr(0, generated.find('\n'));
    EXPECT_NE(first.find("nl\\012#error injected\\012\\042 \\134 */ end\\134\""),
              std::string::npos)
        << first;
    EXPECT_EQ(generated.substr(first.size() + 1, 24), "#include \"issue_data.h\"\n");
    Outcome compiled = run(CXX_COMPILER, "-std=c++20 -fsyntax-only " ISSUE_INCLUDES " -x c++ " +
                                             output.string());
    EXPECT_EQ(compiled.status, 0) << compiled.err;
}
