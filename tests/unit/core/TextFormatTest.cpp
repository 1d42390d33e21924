/*
 * Checks message templates with numbered slots from two sides. The parameter table hands a
 * template and its argument kinds to the check and looks at the reason it returns, while the later
 * tests format real values and compare the whole output. Plural choices, doubled braces and an
 * unclosed slot appear on both sides, so a change to the slot grammar has to keep both in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParamNames.h"
#include "core/TextFormat.h"
#include "unit/platform/LogCapture.h"

namespace {

using Arg = TextFormat::Arg;

struct TextCase {
    const char* text;
    std::vector<Arg> args;
    const char* reason;  ///< "" when the text is fine
};

class TextFormatCheckTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFormatCheckTest, JudgesTheTextAgainstTheArgumentsOfItsKey) {
    const std::string reason = TextFormat::CheckText(GetParam().text, GetParam().args);
    // The empty reason needs its own branch: find("") matches in every string, so the search below
    // would pass a good text even if the check complained about it.
    if (std::string(GetParam().reason).empty()) {
        EXPECT_EQ(reason, "");
    } else {
        EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    }
}

// Slots count from zero, so with one argument {0} is the last legal slot and {1} is already past
// the end. Precision falls under the same limit of 64 as width. Each case is named from its text
// and reason, and googletest wants names unique within a suite, so two rows must not share both.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormatCheckTest,
    ::testing::Values(TextCase{"Level {0}", {Arg::Integer}, ""},
                      TextCase{"{1} x {2} = {0}", {Arg::Integer, Arg::Integer, Arg::Integer}, ""},
                      TextCase{"No slot at all, {{braces}} kept", {Arg::Integer}, ""},
                      TextCase{"{0:>8}", {Arg::Integer}, ""}, TextCase{"{0:.1f} s", {Arg::Real}, ""},
                      TextCase{"Level {1}", {Arg::Integer}, "slot {1} is past the 1 argument(s)"},
                      TextCase{"Level {0", {Arg::Integer}, "not closed"},
                      TextCase{"Level 0}", {Arg::Integer}, "closes no slot"},
                      TextCase{"{0:{0}}", {Arg::Integer}, "not closed"},
                      TextCase{"{x}", {Arg::Integer}, "not a number"},
                      TextCase{"{0:999999999}", {Arg::Integer}, "width above 64"},
                      TextCase{"{0:.2147483647f}", {Arg::Real}, "width above 64"},
                      TextCase{"{0:d}", {Arg::Text}, "invalid"},
                      TextCase{"{} and {0}", {Arg::Integer, Arg::Integer}, "manual"},
                      TextCase{"Claim {0} {0|gem|gems}", {Arg::Integer}, ""},
                      TextCase{"{0|boss|bosses} {{0|a|b}}", {Arg::Text}, ""},
                      TextCase{"{1|gem|gems}", {Arg::Integer}, "choice {1|...} is past the 1 argument(s)"},
                      TextCase{"{0|gem}", {Arg::Integer}, "needs a slot and two forms"},
                      TextCase{"{0|a|b|c}", {Arg::Integer}, "needs a slot and two forms"},
                      TextCase{"{|gem|gems}", {Arg::Integer}, "needs a slot and two forms"},
                      TextCase{"{0|gem|gems", {Arg::Integer}, "not closed"}),
    [](const auto& info) { return ParamName(std::string(info.param.text) + " " + info.param.reason); });

TEST(TextFormatTest, APluralChoiceTakesItsFirstFormForOneOnly) {
    const std::string gems = "Claim {0} {0|gem|gems}";
    EXPECT_EQ(TextFormat::Format(gems, 1), "Claim 1 gem");
    EXPECT_EQ(TextFormat::Format(gems, 0), "Claim 0 gems");
    EXPECT_EQ(TextFormat::Format(gems, int64_t{2}), "Claim 2 gems");
    // The amount is compared with 1 itself and not by its size, so -1 takes the second form.
    EXPECT_EQ(TextFormat::Format(gems, -1), "Claim -1 gems");
    // Amounts arrive as short numbers: only a plain "1" is one.
    const std::string coins = "Keep {0} {0|coin|coins}";
    EXPECT_EQ(TextFormat::Format(coins, std::string("1")), "Keep 1 coin");
    EXPECT_EQ(TextFormat::Format(coins, std::string("1.00K")), "Keep 1.00K coins");
    // This begins with the digit 1 too, so the whole string has to be compared.
    EXPECT_EQ(TextFormat::Format(coins, std::string("10")), "Keep 10 coins");
    // A choice follows its own slot; doubled braces still stand for braces.
    EXPECT_EQ(TextFormat::Format("{1} {1|boss|bosses} in {0}s {{0|x|y}}", 5, 1), "1 boss in 5s {0|x|y}");
}

TEST(TextFormatTest, AMalformedTextIsShownAsItStandsAndLogged) {
    LogCapture log;
    EXPECT_EQ(TextFormat::Format("Level {0", 7), "Level {0");
    EXPECT_EQ(TextFormat::Format("Level {0}", 7), "Level 7");
    // Only the first call may log, so one error also shows that the well-formed text stayed
    // silent. The assert guards the index below.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Level {0"), std::string::npos) << log.Errors()[0];
}

}  // namespace
