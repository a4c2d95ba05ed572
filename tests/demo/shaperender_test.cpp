// shaperender's parser and PNG writer, and the command's exit status on bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "frame_buffer.h"
#include "png_rows.h"
#include "render.h"
#include "routine_table.h"

namespace {

bool parse(const std::string& text, std::vector<DrawCall>& calls, std::string& error) {
    std::istringstream in(text);
    return parsecalls(in, "calls", calls, error);
}

TEST(ShaperenderParse, RejectsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* message;  // the start of the error
    } cases[] = {
        {"circle 1 2 3 4\nsquare 1 2\n", "calls:2: unknown routine \"square\""},
        {"\n# note\nline 1 2 3 4\n", "calls:3: line takes 5 arguments, got 4"},
        {"putpixel 1 2 32768\n", "calls:1: \"32768\" is not a 16-bit integer"},
        {"putpixel 1 2 -32769\n", "calls:1: \"-32769\" is not"},
        {"putpixel 1 2 0x10\n", "calls:1: \"0x10\" is not"},
        {"putpixel +-1 2 3\n", "calls:1: \"+-1\" is not"},
        {"putpixel 1 2 \x1b[2J\n", "calls:1: \"\\x1B[2J\" is not"},
        {"\x01\xff\"\\ 1\n", "calls:1: unknown routine \"\\x01\\xFF\\\"\\\\\""},
        {"putpixel 1 2 3 4\n", "calls:1: putpixel takes 3 arguments, got 4"},
        {"clearscreen 0\n", "calls:1: clearscreen takes 0 arguments, got 1"},
    };
    for (const Case& c : cases) {
        std::vector<DrawCall> calls;
        std::string error;
        EXPECT_FALSE(parse(c.text, calls, error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(ShaperenderParse, SkipsBlankAndCommentLinesAndDrawsInOrder) {
    std::vector<DrawCall> calls;
    std::string error;
    ASSERT_TRUE(
        parse("# a cross\n\n  \nputpixel 5 5 9\r\nputrow -3 +3 0 -32768\n"
              "  # indented note\nclearscreen\nputpixel 0 0 300\n",
              calls, error))
        << error;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].args, (std::vector<int16_t>{-3, 3, 0, -32768}));
    EXPECT_EQ(calls[1].lineno, 5);
    framebuffer[100] = 1;
    drawcalls(calls);
    EXPECT_EQ(framebuffer[0], 44);
    EXPECT_EQ(framebuffer[100], 0);  // cleared before the last call
    EXPECT_EQ(framebuffer[5 * 320 + 5], 0);
}

TEST(ShaperenderPng, ScaledAndFourToThreePictures) {
    std::vector<uint8_t> picture(64000, 0);
    picture[0] = 40;
    picture[199 * 320 + 319] = 15;
    std::string path = ::testing::TempDir() + "shaperender_test.png";
    std::string error;
    // The top-left pixel becomes a block of toprows x scale; with --aspect 200 rows fill 240.
    struct Case {
        int scale;
        bool aspect;
        uint32_t width, height;
        int toprows;
    } cases[] = {{1, false, 320, 200, 1},
                 {3, false, 960, 600, 3},
                 {1, true, 320, 240, 2},
                 {2, true, 640, 480, 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(writepng(path, picture.data(), {c.scale, c.aspect}, error)) << error;
        std::string png = readfile(path);
        ASSERT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(uint8_t(png[25]), 3);  // palette image
        uint32_t w, h;
        std::string rows = pngrows(png, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        auto at = [&](uint32_t x, uint32_t y) {
            return uint8_t(rows[size_t(y) * (w + 1) + 1 + x]);
        };
        int top = 0;
        while (top < int(h) && at(0, uint32_t(top)) == 40) ++top;
        EXPECT_EQ(top, c.toprows) << c.scale << (c.aspect ? " aspect" : "");
        EXPECT_EQ(at(uint32_t(c.scale - 1), 0), 40);
        EXPECT_EQ(at(uint32_t(c.scale), 0), 0);
        EXPECT_EQ(at(w - 1, h - 1), 15);
        EXPECT_EQ(at(w - 1 - uint32_t(c.scale), h - 1), 0);
        for (uint32_t y = 0; y < h; ++y) ASSERT_EQ(rows[size_t(y) * (w + 1)], 0);  // filter
    }
    std::remove(path.c_str());
}

// Icons: the top-left corner of the scaled picture, colour 0 transparent through tRNS.
TEST(ShaperenderPng, CroppedTransparentPicture) {
    std::vector<uint8_t> picture(64000, 0);
    picture[0] = 40;
    picture[7 * 320 + 7] = 15;
    std::string path = ::testing::TempDir() + "shaperender_crop.png";
    std::string error;
    PictureShape shape;
    shape.scale = 2;
    shape.width = 16;
    shape.height = 16;
    shape.transparent = true;
    ASSERT_TRUE(writepng(path, picture.data(), shape, error)) << error;
    std::string png = readfile(path);
    uint32_t w, h;
    std::string rows = pngrows(png, w, h);
    EXPECT_EQ(w, 16u);
    EXPECT_EQ(h, 16u);
    EXPECT_EQ(uint8_t(rows[1 + 1]), 40);             // (1, 0): the first pixel, doubled
    EXPECT_EQ(uint8_t(rows[15 * 17 + 1 + 15]), 15);  // (15, 15): pixel (7, 7)
    size_t trns = png.find("tRNS");
    ASSERT_NE(trns, std::string::npos);
    EXPECT_EQ(be32(png, trns - 4), 1u);
    EXPECT_EQ(png[trns + 4], '\0');
    EXPECT_LT(png.find("PLTE"), trns);
    EXPECT_LT(trns, png.find("IDAT"));
    std::remove(path.c_str());
}

TEST(ShaperenderCommand, BadInputExitsTwoAndWritesNothing) {
    std::string dir = ::testing::TempDir();
    std::string raw = dir + "shaperender_bad.raw";
    std::string png = dir + "shaperender_bad.png";
    std::string err = dir + "shaperender_err.txt";
    std::remove(raw.c_str());
    std::string command =
        "printf 'circle 10 10 5 1\\nline 1 2\\n' | " SHAPERENDER " --raw " + raw + " 2>" + err;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(readfile(raw), "");
    EXPECT_EQ(readfile(err), "standard input:2: line takes 5 arguments, got 2\n");

    // Options that cannot be used (status 2) and an output that cannot be written (status 1):
    // neither file is left behind, not even in part.
    std::string demo = "--demo 0";
    for (int k = 1; k < StageCount; ++k) demo += ",0";
    const std::string badcrop = "shaperender: --crop takes WxH, two numbers from 1\n";
    const std::string badstage = "shaperender: --stage takes a stage number from 1 to " +
                                 std::to_string(StageCount) + ", or \"last\"\n";
    const std::string badcounts = "shaperender: --demo takes " + std::to_string(StageCount) +
                                  " batch counts from 0 to 65535, separated by commas, or "
                                  "\"pictures\"\n";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"--crop 0x4", 2, badcrop},
        {"--crop 4x", 2, badcrop},
        {"--crop 4x4x", 2, badcrop},
        {"--crop 321x10", 2, "shaperender: --crop 321x10 is larger than the picture\n"},
        {"--crop 2x201", 2, "shaperender: --crop 2x201 is larger than the picture\n"},
        {"--crop 4294967297x1", 2, "shaperender: --crop 4294967297x1 is larger than the picture\n"},
        {"--crop 2147483648x1", 2, "shaperender: --crop 2147483648x1 is larger than the picture\n"},
        {demo + " --stage 1x", 2, badstage},
        {demo + " --stage 4294967297", 2, badstage},
        {demo + " --stage 0", 2, badstage},
        {"--demo pictures --stage lastly", 2, badstage},
        {demo + ",0 --stage 1", 2, badcounts},
        {"--demo 1,2 --stage 1", 2, badcounts},
        {"--demo picture --stage 1", 2, badcounts},
        {"--png /nonexistent/shaperender.png", 1,
         "shaperender: cannot write /nonexistent/shaperender.png: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        std::remove(png.c_str());
        command = "echo 'putpixel 1 1 1' | " SHAPERENDER " --raw " + raw + " --png " + png + " " +
                  c.arguments + " 2>" + err;
        status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
        EXPECT_EQ(readfile(err), c.message) << c.arguments;
        EXPECT_EQ(readfile(raw), "") << c.arguments;
        EXPECT_EQ(readfile(png), "") << c.arguments;
    }
    std::remove(err.c_str());

    command = "printf 'fillrect -20 -20 5 5 7\\n' | " SHAPERENDER " --raw " + raw;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string bytes = readfile(raw);
    ASSERT_EQ(bytes.size(), 65536u);
    EXPECT_EQ(bytes[5 * 320 + 5], 7);
    EXPECT_EQ(bytes[5 * 320 + 6], 0);
    std::remove(raw.c_str());
}

// What scripts read to count and name the stages: every row of the routine table in its order,
// its name and number of arguments, and for a stage its number, batch size and bounds.
TEST(ShaperenderCommand, ListGivesEveryRoutineAndTheStages) {
    std::string expected;
    for (uint8_t i = 0; i < RoutineCount; ++i) {
        const ShapeRoutine& r = shaperoutines[i];
        expected += std::string(r.name) + " " + std::to_string(r.arity);
        if (i < StageCount) {
            expected += " " + std::to_string(i + 1) + " " + std::to_string(r.batchsize);
            for (uint8_t a = 0; a < r.arity; ++a) expected += " " + std::to_string(r.bounds[a]);
        }
        expected += "\n";
    }
    std::string out = ::testing::TempDir() + "shaperender_list.txt";
    ASSERT_EQ(std::system((SHAPERENDER " --list >" + out).c_str()), 0);
    EXPECT_EQ(readfile(out), expected);
    std::remove(out.c_str());
}

// README.md's pictures of the stages are what the routine table's picture batches draw; the last
// stage also by the name the packaging's screenshot uses. A new stage fails here until its
// picture is drawn (HACKING.md's checklist).
TEST(ShaperenderCommand, PublishedStagePicturesAreTheTablesPictures) {
    std::string out = ::testing::TempDir() + "shaperender_stage.png";
    for (int k = 1; k <= StageCount; ++k) {
        char docs[64];
        std::snprintf(docs, sizeof docs, "%s/docs/stage-%02d.png", SOURCE_DIR, k);
        std::string stage = k == StageCount ? "last" : std::to_string(k);
        std::string command = SHAPERENDER " --demo pictures --stage " + stage + " --png " + out +
                              " --scale 2 --aspect";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string published = readfile(docs);
        ASSERT_FALSE(published.empty()) << docs << " is missing";
        EXPECT_TRUE(readfile(out) == published) << docs << " differs from --demo pictures";
    }
    std::remove(out.c_str());
}

}  // namespace
