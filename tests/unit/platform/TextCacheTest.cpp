#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/sdl/TextCache.h"

namespace {

/// A cache drawing into an off-screen software renderer: no display needed.
class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, AFrameWhoseTextsOverflowThePagesTwiceKeepsItsRunsValid) {
    TextCache cache(renderer);
    // Each run is wider and taller than a page, so each takes a page of its own: one more than
    // the pages hold, as the huge texts of a very large window do.
    std::vector<std::string> texts;
    for (int32_t i = 0; i <= TextCache::MAX_PAGES; ++i) {
        const std::string line(12, static_cast<char>('A' + i));
        texts.push_back(line + "\n" + line + "\n" + line + "\n" + line + "\n" + line);
    }
    const int32_t SIZE = 256;
    if (cache.Find(texts[0], SIZE, 0, TextAlignment::Left) == nullptr) {
        GTEST_SKIP() << "the game's font is not installed";
    }

    // The renderer's two passes over the frame's texts.
    cache.BeginFrame();
    for (const std::string& text : texts) {
        cache.Find(text, SIZE, 0, TextAlignment::Left);
    }
    ASSERT_TRUE(cache.TakeEmptied());
    std::vector<const TextRun*> runs;
    for (const std::string& text : texts) {
        runs.push_back(cache.Find(text, SIZE, 0, TextAlignment::Left));
    }
    EXPECT_FALSE(cache.TakeEmptied()) << "the runs of the second pass were freed before drawing";
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_NE(runs[i], nullptr);
        EXPECT_EQ(cache.Find(texts[i], SIZE, 0, TextAlignment::Left), runs[i]);
        EXPECT_GT(runs[i]->rect.w, TextCache::PAGE_SIZE);
        EXPECT_GT(runs[i]->rect.h, TextCache::PAGE_SIZE);
    }

    // The next frame may empty again.
    cache.BeginFrame();
    cache.Find("a text not seen yet", SIZE, 0, TextAlignment::Left);
    EXPECT_TRUE(cache.TakeEmptied());
}

TEST_F(TextCacheTest, AWrappedJapaneseLineNeverStartsWithAComma) {
    TextCache cache(renderer);
    const int32_t SIZE = 40;
    const TextRun* three = cache.Find("あいう", SIZE, 0, TextAlignment::Left);
    if (three == nullptr) {
        GTEST_SKIP() << "the game's font is not installed";
    }
    const int32_t lineHeight = three->rect.h;
    // Three kana fit a line: the comma after them takes the third one down with it, so the text
    // needs three lines where breaking at the width alone would need two.
    const TextRun* wrapped = cache.Find("あいう、えお", SIZE, three->rect.w, TextAlignment::Left);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->rect.h, 3 * lineHeight);
    EXPECT_EQ(wrapped->rect.w, three->rect.w);
}

TEST_F(TextCacheTest, AShrinkingTextFitsItsWidthAtTheLargestSizeThatDoes) {
    TextCache cache(renderer);
    const std::string text = "Level 21474836";
    if (cache.Find(text, 40, 0, TextAlignment::Left) == nullptr) {
        GTEST_SKIP() << "the game's font is not installed";
    }
    const int32_t wide = cache.Find(text, 40, 0, TextAlignment::Left)->rect.w;
    EXPECT_EQ(cache.FittingSize(text, 40, wide), 40) << "a text that fits keeps its size";
    const int32_t size = cache.FittingSize(text, 40, wide / 2);
    EXPECT_LT(size, 40);
    EXPECT_LE(cache.Find(text, size, 0, TextAlignment::Left)->rect.w, wide / 2);
    EXPECT_GT(cache.Find(text, size + 1, 0, TextAlignment::Left)->rect.w, wide / 2);
}

struct FittingCase {
    const char* name;
    int32_t size;
    int32_t width;
    int32_t expected;
    int32_t ends = 0;  ///< pixels a line takes beyond its proportion
};

void PrintTo(const FittingCase& c, std::ostream* os) {
    *os << c.name;
}

class FittingSizeTest : public ::testing::TestWithParam<FittingCase> {};

// Lines 10 pixels wide a pixel of size, one more at odd sizes (as hinting rounds some up).
TEST_P(FittingSizeTest, TheLargestSizeUpToTheGivenOneWhoseLineFits) {
    const FittingCase& c = GetParam();
    const int32_t ends = c.ends;
    EXPECT_EQ(Text::FittingPixelSize(c.size, c.width, 4,
                                     [ends](int32_t size) { return size * 10 + size % 2 + ends; }),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, FittingSizeTest,
    ::testing::Values(FittingCase{"FitsAsItIs", 20, 300, 20}, FittingCase{"ExactlyTheWidth", 20, 200, 20},
                      FittingCase{"HalfTheWidth", 20, 100, 10},
                      // 15 would be 151 wide: the first guess is a pixel too wide and steps down.
                      FittingCase{"HintedGuessSteppedDown", 20, 150, 14},
                      FittingCase{"NeverBelowTheMinimum", 20, 10, 4},
                      // The proportional guess overshoots a line with wide ends, and falls short of
                      // one with narrow ends.
                      FittingCase{"WideEnds", 20, 150, 12, 30}, FittingCase{"NarrowEnds", 20, 120, 14, -20}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
