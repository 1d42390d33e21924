/*
 * Checks two sides of texts with numbered slots: CheckText judges a text against the kinds of
 * arguments its key takes and returns a reason, empty when the text is fine, while Format fills a
 * text in. A malformed text does not stop Format: it returns the text unfilled and logs one error.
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
    if (std::string(GetParam().reason).empty()) {
        EXPECT_EQ(reason, "");
    } else {
        EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    }
}

// Slots count from zero, so {1} with one argument is already past the end, while leaving an
// argument unused is fine. Mixing {} with {0} is refused even with enough arguments, and the width
// limit of 64 applies to the precision after the dot as well.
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
                      TextCase{"{} and {0}", {Arg::Integer, Arg::Integer}, "manual"}),
    [](const auto& info) { return ParamName(std::string(info.param.text) + " " + info.param.reason); });

TEST(TextFormatTest, AMalformedTextIsShownAsItStandsAndLogged) {
    LogCapture log;
    EXPECT_EQ(TextFormat::Format("Level {0", 7), "Level {0");
    EXPECT_EQ(TextFormat::Format("Level {0}", 7), "Level 7");
    // One error after two calls: the well-formed text must log nothing.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Level {0"), std::string::npos) << log.Errors()[0];
}

}  // namespace
