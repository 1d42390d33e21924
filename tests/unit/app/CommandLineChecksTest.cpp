#include <gtest/gtest.h>

#include <string>

#include "app/CommandLineChecks.h"

namespace {

/// The message of the check for text, "" when it passes.
std::string Judge(const CLI::Validator& check, std::string text) {
    return check(text);
}

TEST(CommandLineChecksTest, SecondsStayWithinWhatARunCanCount) {
    const CLI::Validator seconds = SecondsCheck();
    for (const char* good : {"0", "2.5", "86400", "1e9"}) {
        EXPECT_EQ(Judge(seconds, good), "") << good;
    }
    // 2e17 s used to wrap the tick count negative and simulate nothing.
    for (const char* bad : {"2e17", "1e300", "1000000001", "-1", "inf", "nan", "", "3s"}) {
        EXPECT_EQ(Judge(seconds, bad), "expected a number of seconds from 0 to 1000000000, e.g. 2.5") << bad;
    }
}

TEST(CommandLineChecksTest, LevelsAreAWholeNumberInAPlainRange) {
    const CLI::Validator levels = LevelsCheck();
    for (const char* good : {"1", "20", "100000"}) {
        EXPECT_EQ(Judge(levels, good), "") << good;
    }
    for (const char* bad : {"0", "-3", "100001", "99999999999", "2.5", "", "ten"}) {
        EXPECT_EQ(Judge(levels, bad), "expected a whole number of levels from 1 to 100000") << bad;
    }
}

TEST(CommandLineChecksTest, TapsAreAFiniteRateUpToAFastFinger) {
    const CLI::Validator taps = TapsCheck();
    for (const char* good : {"0", "0.5", "1", "25"}) {
        EXPECT_EQ(Judge(taps, good), "") << good;
    }
    // NaN passed the plain range test and ran a player that did nothing at all.
    for (const char* bad : {"nan", "inf", "-1", "25.5", "1e9", "", "fast"}) {
        EXPECT_EQ(Judge(taps, bad), "expected a number of taps a second from 0 to 25, e.g. 0.5") << bad;
    }
}

TEST(CommandLineChecksTest, SeedsAreWholeNumbersAThirtyTwoBitSeedHolds) {
    const CLI::Validator seed = SeedCheck();
    for (const char* good : {"0", "1", "2147483647"}) {
        EXPECT_EQ(Judge(seed, good), "") << good;
    }
    for (const char* bad : {"-1", "2147483648", "1.5", "1e3", "", "seven"}) {
        EXPECT_EQ(Judge(seed, bad), "expected a whole number from 0 to 2147483647") << bad;
    }
}

}  // namespace
