/*
 * Pins down the named play schedules and the reading of sitting times. One test fixes the numbers
 * behind three archetypes, one expands a schedule over the length of a run, and a parameterised
 * suite sends start lists through ParseStarts and then CheckSittings. A bad list has to end in
 * std::invalid_argument with a given phrase in its message. Times are in seconds, and the starts
 * count from midnight, so 08:00 is 8 * HOUR.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/PlayerHabits.h"

namespace {

constexpr double HOUR = 3600.0;
constexpr double DAY = 86400.0;

TEST(PlayerHabitsTest, EachArchetypeIsANamedSetOfHabits) {
    const PlayerHabits optimiser = *PlayerHabits::Named("optimiser");
    EXPECT_FALSE(optimiser.Scheduled());
    EXPECT_EQ(optimiser.Reborn, PlayerHabits::RebornRule::Best);
    EXPECT_FALSE(optimiser.VideosPerSitting);

    const PlayerHabits active = *PlayerHabits::Named("active");
    EXPECT_EQ(active.SittingStarts, (std::vector<double>{9 * HOUR, 19 * HOUR}));
    EXPECT_EQ(active.SittingSeconds, HOUR);
    EXPECT_EQ(active.Reborn, PlayerHabits::RebornRule::Double);
    EXPECT_EQ(active.VideoGapSeconds, 600.0);
    EXPECT_EQ(active.TapsLow, 1.0);
    EXPECT_EQ(active.TapsHigh, 3.0);
    EXPECT_GT(active.LookSeconds, 1.0);

    const PlayerHabits casual = *PlayerHabits::Named("casual");
    EXPECT_EQ(casual.SittingStarts, (std::vector<double>{8 * HOUR, 13 * HOUR, 20 * HOUR}));
    EXPECT_EQ(casual.SittingSeconds, 15 * 60.0);
    EXPECT_EQ(casual.VideosPerSitting, 3);
    EXPECT_EQ(casual.Describe()["archetype"], "casual");
    EXPECT_EQ(casual.Describe()["sittings"], (nlohmann::ordered_json{"08:00", "13:00", "20:00"}));

    // An unknown name gives an empty result, not a fallback archetype, so a caller has to check
    // before dereferencing.
    EXPECT_FALSE(PlayerHabits::Named("speedrunner"));
}

TEST(PlayerHabitsTest, SittingsRepeatDailyAndTheLastIsCutAtTheEnd) {
    PlayerHabits habits = *PlayerHabits::Named("active");
    using Span = std::pair<double, double>;
    // The run ends at 09:30 on the second day. That day's first sitting would last until 10:00 and
    // is cut there, and its 19:00 sitting falls after the end and is left out.
    EXPECT_EQ(habits.Sittings(DAY + 9.5 * HOUR),
              (std::vector<Span>{
                  {9 * HOUR, 10 * HOUR}, {19 * HOUR, 20 * HOUR}, {DAY + 9 * HOUR, DAY + 9.5 * HOUR}}));
    // A run that ends before the first sitting plays nothing.
    EXPECT_TRUE(habits.Sittings(8 * HOUR).empty());
    EXPECT_EQ(habits.Sittings(2 * DAY).size(), 4u);
}

struct StartsCase {
    const char* text;
    double sittingMinutes;
    const char* fault;  ///< part of the message, or null when the schedule is fine
};

class SittingStartsTest : public ::testing::TestWithParam<StartsCase> {};

TEST_P(SittingStartsTest, SchedulesAreRefusedWithWhatIsWrong) {
    const StartsCase& c = GetParam();
    PlayerHabits habits;
    // The length has to be set before CheckSittings, which weighs the gaps between starts against
    // it.
    habits.SittingSeconds = c.sittingMinutes * 60.0;
    try {
        habits.SittingStarts = PlayerHabits::ParseStarts(c.text);
        habits.CheckSittings();
        // Reached when neither call threw, so a case that expects a fault fails here.
        EXPECT_EQ(c.fault, nullptr) << c.text;
    } catch (const std::invalid_argument& error) {
        ASSERT_NE(c.fault, nullptr) << c.text << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
    }
}

// A sitting may end exactly at midnight: 23:30 plus 30 minutes passes, and so does 00:00 plus
// 1440. Starting at 23:00 for 120 minutes runs to 01:00, past the next day's 00:30 start, and is
// refused. With 60 minutes, 09:00 lasts until 10:00 and overlaps 09:30.
INSTANTIATE_TEST_SUITE_P(
    PlayerHabits, SittingStartsTest,
    ::testing::Values(StartsCase{"08:00,13:00,20:00", 15, nullptr}, StartsCase{"00:00", 1440, nullptr},
                      StartsCase{"23:30", 30, nullptr}, StartsCase{"25:00", 15, "not a time"},
                      StartsCase{"9:60", 15, "not a time"}, StartsCase{"09:00,", 15, "not a time"},
                      StartsCase{"nine", 15, "not a time"}, StartsCase{"", 15, "not a time"},
                      StartsCase{"09:00,09:30", 60, "starts before"},
                      StartsCase{"19:00,09:00", 60, "starts before"},
                      StartsCase{"00:30,23:00", 120, "next day"}));

}  // namespace
