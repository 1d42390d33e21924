/*
 * Feeds TextFitting a made-up, exactly proportional measure and records each size asked for, which
 * shows both the answers and how often they had to be worked out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextFitting.h"
#include "platform/TextRunKey.h"

namespace {

/// Lines 10 pixels wide a pixel of size and a character; every measure is kept.
struct Measured {
    std::vector<int32_t> sizes;
    // The lambda holds this, so a Measured must stay where it was built.
    TextFitting fitting{[this](const std::string& text, int32_t pixelSize) {
        sizes.push_back(pixelSize);
        return static_cast<int32_t>(text.size()) * pixelSize * 10;
    }};
};

TEST(TextFittingTest, ShrinksByTheGivenMeasureAndKeepsTheAnswer) {
    Measured measured;
    // Two characters take 20 pixels a size step, so 400 / 20 = 20; four take 40, giving 10.
    EXPECT_EQ(measured.fitting.Size("ab", 40, 400), 20);
    const size_t measures = measured.sizes.size();
    EXPECT_EQ(measured.fitting.Size("ab", 40, 400), 20);
    EXPECT_EQ(measured.sizes.size(), measures) << "a counter asking every frame measures once";
    EXPECT_EQ(measured.fitting.Size("abcd", 40, 400), 10) << "a new text is measured anew";
    EXPECT_EQ(measured.fitting.Size("ab", 40, 800), 40) << "a text that fits keeps its size";
}

TEST(TextFittingTest, SizesStayInTheRangeAFontDraws) {
    Measured measured;
    EXPECT_EQ(measured.fitting.Size("a", 1000, 100000), TextRunKey::MAX_PIXEL_SIZE);
    EXPECT_EQ(measured.fitting.Size("abcdefgh", 40, 10), TextRunKey::MIN_PIXEL_SIZE);
    // Even trial measures must keep to the range, not just the answers.
    for (const int32_t size : measured.sizes) {
        EXPECT_GE(size, TextRunKey::MIN_PIXEL_SIZE);
        EXPECT_LE(size, TextRunKey::MAX_PIXEL_SIZE);
    }
}

}  // namespace
