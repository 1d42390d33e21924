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

}  // namespace
