// stagetext's counts in words and its templates: the texts of a release get the demo's stages
// from the routine table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "routine_table.h"
#include "stage_text.h"

namespace {

TEST(StageText, CountsInWords) {
    const std::pair<unsigned, const char*> cases[] = {
        {1, "one"},           {13, "thirteen"},
        {14, "fourteen"},     {20, "twenty"},
        {21, "twenty-one"},   {99, "ninety-nine"},
        {100, "one hundred"}, {255, "two hundred and fifty-five"},
    };
    for (auto [n, words] : cases) EXPECT_EQ(numberword(n), words) << n;
}

TEST(StageText, FillsThePlaceholdersFromTheTable) {
    std::string out, error;
    ASSERT_TRUE(
        fillstages("b1,...,b{{stages}}: {{stages in words}}, {{first stage}} to "
                   "{{last stage}}.\n{{stage list}}\n",
                   out, error))
        << error;
    std::string head = "b1,...,b" + std::to_string(StageCount) + ": " + numberword(StageCount) +
                       ", " + demostages[0].name + " to " + demostages[StageCount - 1].name + ".\n";
    ASSERT_EQ(out.rfind(head, 0), 0u) << out;
    // The list: a line for each stage, its number right-aligned, then its routine and batch size.
    std::istringstream lines(out.substr(head.size()));
    std::string line;
    for (uint8_t s = 0; s < StageCount; ++s) {
        ASSERT_TRUE(std::getline(lines, line)) << unsigned(s);
        std::istringstream words(line);
        unsigned number, batchsize;
        std::string name;
        words >> number >> name >> batchsize;
        EXPECT_EQ(number, s + 1u);
        EXPECT_EQ(name, demostages[s].name);
        EXPECT_EQ(batchsize, demostages[s].batchsize);
        // The names in one column, after the widest number and two spaces.
        EXPECT_EQ(line.find(name), std::to_string(StageCount).size() + 2) << line;
    }
    EXPECT_FALSE(std::getline(lines, line) && !line.empty()) << line;
}

TEST(StageText, RefusesAnUnknownOrUnclosedPlaceholder) {
    std::string out, error;
    EXPECT_FALSE(fillstages("{{stages}} and {{stage count}}", out, error));
    EXPECT_EQ(error, "no such placeholder: {{stage count}}");
    EXPECT_FALSE(fillstages("text {{stages", out, error));
    EXPECT_EQ(error, "a {{ at offset 5 is never closed");
    EXPECT_TRUE(fillstages("no placeholder } { at all", out, error));
    EXPECT_EQ(out, "no placeholder } { at all");
}

}  // namespace
