/*
 * Exercises number formatting, list shuffling and text escaping. Short numbers are held against a
 * slow reference over generated input and against a hand-written table; the scientific table goes
 * through ScientificNumber and again through ShortNumber with the notation switched. The shuffle
 * tests examine the permutations many seeds produce, or replay a seed in a second RandomX to pin
 * which draws are taken. The notation is a setting that lasts between calls, so a test that
 * changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "core/RandomX.h"
#include "util/GameHelper.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

/// The short form worked out through printf's exact decimal expansion of the quotient, rounded
/// by hand with halves away from zero: the slow way the game once took, kept as the reference.
std::string ReferenceShortNumber(int64_t number) {
    const std::string text = std::to_string(number);
    const auto length = static_cast<int>(text.size());
    // The longest int64_t text is the minimum's, 19 digits and a sign, so the upper bound is never
    // passed; it also keeps the group index below within 0..5.
    if (length < 4 || length > 21) {
        return text;
    }
    static const char* const LETTERS[] = {"K", "M", "B", "T", "Q", "P"};
    // The last three are the values a float holds for 10^12, 10^15 and 10^18, which it cannot
    // represent exactly.
    static const float DIVISORS[] = {1000.0f,         1000000.0f,         1000000000.0f,
                                     999999995904.0f, 999999986991104.0f, 999999984306749440.0f};
    const int group = (length - 4) / 3;
    // Lengths 4, 5 and 6 leave remainders 1, 2 and 0, so 1234, 12345 and 123456 get two, one and
    // no decimals.
    static const int DECIMALS[] = {0, 2, 1};
    const int decimals = DECIMALS[length % 3];
    // Both the conversion and the division stay in float: the rounding error they bring decides
    // which way a near-half goes, so working in double would change results.
    const float value = static_cast<float>(number) / DIVISORS[group];
    char buffer[512];
    // The quotient is at least 0.1 in size, where a float has at most 27 binary places, so 60
    // decimals write it out in full and printf rounds nothing.
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(static_cast<double>(value)));
    std::string expansion(buffer);
    const size_t point = expansion.find('.');
    std::string digits = expansion.substr(0, point) + expansion.substr(point + 1, decimals);
    // With the expansion exact, the first dropped digit settles the rounding. For 1125 the
    // quotient is 1.125: digits "112", next digit 5, giving "113" and 1.13K.
    if (expansion[point + 1 + decimals] >= '5') {
        size_t i = digits.size();
        // Carries through trailing nines. For 9999 the digits "999" become "000", and the 1 put in
        // front makes "1000".
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    // Counted from the end after the carry, because rounding may have added a digit: "1000" with
    // two decimals splits into 10 and 00.
    const size_t whole = digits.size() - decimals;
    std::string result = value < 0.0f ? "-" : "";
    result += digits.substr(0, whole);
    if (decimals > 0) {
        result += "." + digits.substr(whole);
    }
    return result + LETTERS[group];
}

}  // namespace

// Every length and sign, the halves near each rounding step and random numbers of every size.
TEST(ShortNumberTest, MatchesTheExactDecimalReferenceEverywhere) {
    std::vector<int64_t> numbers;
    // Stops at 10^18 without taking the step past it, which would overflow.
    for (int64_t power = 1;; power *= 10) {
        for (int64_t near = -3; near <= 3; ++near) {
            numbers.push_back(power + near);
            numbers.push_back(-(power + near));
            numbers.push_back(power * 5 / 4 + near);
            numbers.push_back(power * 9 + near);
        }
        if (power == 1000000000000000000) {
            break;
        }
    }
    // Steps of 5 from 1000 reach the halves for all three decimal counts, such as 1005, 10050 and
    // 100500.
    for (int64_t n = 1000; n < 200000; n += 5) {
        numbers.push_back(n);
        numbers.push_back(-n);
    }
    std::mt19937_64 random(99);
    for (int32_t i = 0; i < 200000; ++i) {
        const auto digits = static_cast<int>(random() % 19);
        // The shift clears the sign bit, so n is never negative here and negating it below cannot
        // overflow. Up to 18 divisions by ten then spread the values over all lengths.
        int64_t n = static_cast<int64_t>(random() >> 1);
        for (int d = 0; d < digits; ++d) {
            n /= 10;
        }
        numbers.push_back(random() % 2 == 0 ? n : -n);
    }
    numbers.push_back(std::numeric_limits<int64_t>::max());
    // Added by itself, since the minimum has no positive counterpart to negate.
    numbers.push_back(std::numeric_limits<int64_t>::min());
    for (int64_t n : numbers) {
        ASSERT_EQ(GameHelper::ShortNumber(n), ReferenceShortNumber(n)) << n;
    }
}

struct ShortCase {
    int64_t number;
    const char* text;
};

class ShortNumberTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortNumberTest, Formats) {
    EXPECT_EQ(GameHelper::ShortNumber(GetParam().number), GetParam().text);
}

// Test names are built from the number and GoogleTest rejects duplicate names, so a number can be
// listed only once.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortNumberTest,
    ::testing::Values(ShortCase{0, "0"}, ShortCase{7, "7"}, ShortCase{999, "999"}, ShortCase{-99, "-99"},
                      ShortCase{1000, "1.00K"}, ShortCase{1234, "1.23K"}, ShortCase{12345, "12.3K"},
                      ShortCase{123456, "123K"}, ShortCase{1234567, "1.23M"}, ShortCase{999999, "1000K"},
                      // The sign counts toward the length: five characters give one decimal.
                      ShortCase{-1234, "-1.2K"}, ShortCase{-100, "-0.10K"},
                      // Halves of the exact binary value round away from zero, unlike printf's even rounding.
                      ShortCase{1125, "1.13K"}, ShortCase{12250, "12.3K"}, ShortCase{12350, "12.4K"},
                      ShortCase{999500, "1000K"}, ShortCase{1005, "1.00K"},  // 1.005f is a little below 1.005
                      ShortCase{9999, "10.00K"}, ShortCase{99999, "100.0K"}, ShortCase{1000000000, "1.00B"},
                      ShortCase{1000000000000, "1.00T"}, ShortCase{1000000000000000, "1.00Q"},
                      ShortCase{1000000000000000000, "1.00P"}, ShortCase{123456789012345678, "123Q"},
                      ShortCase{std::numeric_limits<int64_t>::max(), "9.22P"},
                      ShortCase{std::numeric_limits<int64_t>::min(), "-9.2P"}),
    [](const auto& info) { return "Number" + NumberName(info.param.number); });

class ScientificNumberTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ScientificNumberTest, FormatsAndIsWhatShortNumberWritesInThatNotation) {
    EXPECT_EQ(GameHelper::ScientificNumber(GetParam().number), GetParam().text);
    GameHelper::Notation(GameHelper::NumberNotation::Scientific);
    const std::string shown = GameHelper::ShortNumber(GetParam().number);
    // Restored before the check so that later tests find the short notation again.
    GameHelper::Notation(GameHelper::NumberNotation::Short);
    EXPECT_EQ(shown, GetParam().text);
}

// The sign costs no decimals in this notation: the minimum keeps two here, while the short form
// cuts it to -9.2P.
INSTANTIATE_TEST_SUITE_P(Table, ScientificNumberTest,
                         ::testing::Values(ShortCase{0, "0"}, ShortCase{999, "999"}, ShortCase{-999, "-999"},
                                           ShortCase{1000, "1.00e3"}, ShortCase{1234, "1.23e3"},
                                           ShortCase{12345678, "1.23e7"}, ShortCase{1235, "1.24e3"},
                                           ShortCase{-1235, "-1.24e3"},
                                           // Rounding up past 9.99 carries into the power of ten.
                                           ShortCase{99950, "1.00e5"}, ShortCase{99949, "9.99e4"},
                                           ShortCase{std::numeric_limits<int64_t>::max(), "9.22e18"},
                                           ShortCase{std::numeric_limits<int64_t>::min(), "-9.22e18"}),
                         [](const auto& info) { return "Number" + NumberName(info.param.number); });

// The first element swaps with the second or third, then the second with the third: x y z becomes
// y x z and then y z x, or z y x and then z x y. The other four orders each leave some element in
// place, and 200 seeds are enough to see both rotations.
TEST(ConfuseListTest, ThreeElementsOnlyRotate) {
    const std::vector<char> list{'x', 'y', 'z'};
    std::set<std::vector<char>> seen;
    for (int32_t seed = 0; seed < 200; ++seed) {
        RandomX random(seed);
        seen.insert(GameHelper::ConfuseList(list, random));
    }
    EXPECT_EQ(seen, (std::set<std::vector<char>>{{'y', 'z', 'x'}, {'z', 'x', 'y'}}));
}

TEST(ConfuseListTest, EveryElementLeavesItsPlaceInOneCycle) {
    std::vector<int> list(10);
    for (int i = 0; i < 10; ++i) {
        // Each value equals its index, so a shuffled value can serve as the next index to visit.
        list[static_cast<size_t>(i)] = i;
    }
    for (int32_t seed = 0; seed < 300; ++seed) {
        RandomX random(seed);
        std::vector<int> shuffled = GameHelper::ConfuseList(list, random);
        // Follow the permutation from 0: a single cycle comes back only after all ten.
        int at = 0;
        int steps = 0;
        do {
            at = shuffled[static_cast<size_t>(at)];
            ++steps;
        } while (at != 0);
        // A fixed point at 0 would stop after one step, and two cycles of five after five.
        ASSERT_EQ(steps, 10) << "seed " << seed;
    }
}

TEST(ConfuseListTest, DrawsCountMinusOneAndLeavesTheInput) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    RandomX random(77);
    RandomX replay(77);
    std::vector<int> expected = list;
    // Position k swaps only with a later one, index 4 at most because the upper bound is
    // exclusive. Starting at k + 1 rather than k is what rules out an element staying put.
    for (int32_t k = 0; k < 4; ++k) {
        std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(replay.Range(k + 1, 5))]);
    }
    EXPECT_EQ(GameHelper::ConfuseList(list, random), expected);
    // Equal seeds afterwards show that both generators advanced alike, including the last draw,
    // which has only one possible result.
    EXPECT_EQ(random.Seed(), replay.Seed());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Unlike longer lists, a pair may come back unchanged: one draw from 0 and 1 decides.
TEST(ConfuseListTest, TwoElementsSwapOnADrawOfOne) {
    const std::vector<int> list{1, 2};
    for (int32_t seed = 0; seed < 20; ++seed) {
        RandomX random(seed);
        RandomX replay(seed);
        bool swap = replay.Range(0, 2) >= 1;
        EXPECT_EQ(GameHelper::ConfuseList(list, random), swap ? (std::vector<int>{2, 1}) : list);
        EXPECT_EQ(random.Seed(), replay.Seed());
    }
}

TEST(ConfuseListTest, ShortListsDrawNothing) {
    RandomX random(5);
    EXPECT_EQ(GameHelper::ConfuseList(std::vector<int>{}, random), std::vector<int>{});
    EXPECT_EQ(GameHelper::ConfuseList(std::vector<int>{9}, random), std::vector<int>{9});
    // The seed is still the one given, so nothing was drawn.
    EXPECT_EQ(random.Seed(), 5);
}

TEST(PrintableTest, StrayBytesAreWrittenOutAndGoodTextStays) {
    // Tabs and newlines count as stray too. The explicit length 8 keeps the text after the zero
    // byte, where a plain literal would end. The last case encodes U+110000, one past the highest
    // code point.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"日本語 ok", "日本語 ok"},
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"tab\there\n", "tab\\x09here\\x0A"},
        {"\xff\xfe", "\\xFF\\xFE"},
        // A cut sequence, an overlong slash and a surrogate half.
        {"\xe6\x97", "\\xE6\\x97"},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(GameHelper::Printable(text), shown);
    }
}
