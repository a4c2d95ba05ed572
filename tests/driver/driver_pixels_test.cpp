// The driver with the real routines: what a run leaves in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "demo_driver.h"
#include "frame_buffer.h"
#include "script_keyboard.h"

namespace {

std::vector<uint8_t> picture(const uint16_t* batches, int stage) {
    static uint8_t shot[WindowBytes];
    std::memset(shot, 0xAB, sizeof shot);
    resetkeyboard();
    schedulestages(batches, StageCount, stage, shot);
    EXPECT_EQ(demo(), 0);
    return std::vector<uint8_t>(shot, shot + WindowBytes);
}

TEST(DriverPixels, FirstPixelAndSameBatchCountsGiveTheSamePictures) {
    const std::vector<uint16_t> counts = batchcounts(StageCount, {1, 2, 1, 1, 1, 1, 3});
    const uint16_t* batches = counts.data();
    std::vector<uint8_t> pixels = picture(batches, 1);
    EXPECT_EQ(pixels[6 * 320 + 0], 220);
    EXPECT_EQ(pixels[54 * 320 + 64], 171);
    for (int stage = 1; stage <= StageCount; ++stage) {
        std::vector<uint8_t> first = picture(batches, stage);
        EXPECT_EQ(first, picture(batches, stage)) << stage;
        EXPECT_NE(std::count(first.begin(), first.end(), 0), 65536) << stage;
    }
    for (uint32_t i = 0; i < WindowBytes; ++i)
        ASSERT_EQ(framebuffer[i], 0) << i;  // cleared at the end
}

}  // namespace
