/*
 * Fixes the exact number sequence of the generator, so that a change to its arithmetic shows up as
 * a different value. Next replaces the seed with (seed * 16807 + 23) % 2147483647 and returns it;
 * Range draws through the same seed, and the default seed is computed from the device clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/RandomX.h"
#include "platform/Clock.h"
#include "platform/Device.h"

TEST(RandomXTest, NextFollowsTheCongruenceFromZero) {
    RandomX random(0);
    EXPECT_EQ(random.Next(), 23);
    // 23 * 16807 + 23 = 386584, still below the modulus. The next product is 6497317311, and
    // taking off three times the modulus leaves 54866370.
    EXPECT_EQ(random.Next(), 386584);
    EXPECT_EQ(random.Next(), 54866370);
    EXPECT_EQ(random.Seed(), 54866370);
}

TEST(RandomXTest, NextStaysBelowTheModulusFromLargeSeeds) {
    // (2147483646 * 16807 + 23) needs 46 bits; a 32-bit product would wrap.
    RandomX random(2147483646);
    int64_t expected = (2147483646LL * 16807 + 23) % 2147483647LL;
    EXPECT_EQ(random.Next(), expected);
    for (int i = 0; i < 1000; ++i) {
        int32_t value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2147483646);
    }
}

TEST(RandomXTest, NegativeSeedKeepsTheSignOfTheDividend) {
    RandomX random(-1);
    // -16807 + 23 = -16784, and the remainder keeps its sign.
    EXPECT_EQ(random.Next(), -16784);
}

TEST(RandomXTest, RangeWithEqualBoundsDoesNotDraw) {
    RandomX random(0);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Seed(), 0);
}

TEST(RandomXTest, RangeIsMinPlusRemainderAndNeverMax) {
    RandomX random(0);
    // A span of 1 can give just one result, yet it still draws: the seed moves from 0 to 23. Equal
    // bounds leave the seed alone.
    EXPECT_EQ(random.Range(0, 1), 0);
    EXPECT_EQ(random.Seed(), 23);
    EXPECT_EQ(random.Range(10, 20), 10 + 386584 % 10);
    for (int i = 0; i < 1000; ++i) {
        int32_t value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
    }
}

TEST(RandomXTest, RangeWithMaxBelowMinCountsDownward) {
    RandomX random(0);
    // span -10; 23 % -10 = 3 in truncating arithmetic.
    EXPECT_EQ(random.Range(10, 0), 13);
}

TEST(RandomXTest, DefaultSeedMultipliesTheClockFields) {
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 2, 3, 4, 5, 6, 125)));
    // (125 % 60 + 1) * (6 + 1) * (5 + 1) * (4 + 1) * (34 + 1): 3 February is day 34.
    EXPECT_EQ(RandomX::DefaultSeed(), 6 * 7 * 6 * 5 * 35);
    EXPECT_EQ(RandomX().Seed(), 6 * 7 * 6 * 5 * 35);

    // The last day of a leap year is day 366, so the product is 60 * 60 * 60 * 24 * 367, which
    // still fits in a signed 32-bit integer.
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2024, 12, 31, 23, 59, 59, 59)));
    EXPECT_EQ(RandomX::DefaultSeed(), 1902528000);
    // The clock belongs to the whole process, so the real one is put back for the tests that
    // follow.
    Device::SetClock(std::make_unique<SystemClock>());
}
