// The demo's stage table, checked once against the stages as the article publishes them: each
// stage's routine, batch size and the bound passed to Random for each argument, in order. Every
// other test, tool and text takes the stages from the table itself. The published stages come
// first; a stage that a later routine adds after them is that routine's own test's to check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routine_table.h"

namespace {

std::string describe(const DemoStage& stage) {
    std::string text = std::string(stage.name) + " " + std::to_string(stage.batchsize) + ":";
    for (uint8_t i = 0; i < stage.arity; ++i) text += " " + std::to_string(stage.bounds[i]);
    return text;
}

TEST(StageTable, IsThePublishedOne) {
    const std::vector<std::string> published = {
        "putpixel 100: 320 200 256",
        "line 40: 320 200 320 200 256",
        "fastline 40: 320 200 320 200 256",
        "rectangle 20: 320 200 320 200 256",
        "simplefillrect 5: 320 200 320 200 256",
        "fillrect 5: 320 200 320 200 256",
        "realcircle 10: 320 200 50 256",
        "fixedcircle 10: 320 200 50 256",
        "circle 10: 320 200 50 256",
        "simplefillcircle 5: 320 200 50 256",
        "fillcircle 5: 320 200 50 256",
        "ellipse 10: 320 200 60 60 256",
        "fillellipse 5: 320 200 60 60 256",
    };
    ASSERT_GE(StageCount, published.size());
    std::vector<std::string> table;
    for (size_t s = 0; s < published.size(); ++s) table.push_back(describe(demostages[s]));
    EXPECT_EQ(table, published);
}

}  // namespace
