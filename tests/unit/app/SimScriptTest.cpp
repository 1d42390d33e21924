/*
 * Fixes the script format by parsing short texts held in memory. Good scripts must give their
 * actions sorted by time, each with the line it came from. Bad ones must end in a runtime_error,
 * whose whole message is compared, so its wording is part of what is tested. The bad scripts are
 * rows of data that run through one parameterized test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/SimScript.h"

namespace {

// "fight.txt" is only the name that error messages start with; the text comes from the string and
// no such file is opened.
SimScript ParseText(const std::string& text) {
    std::istringstream in(text);
    return SimScript::Parse(in, "fight.txt");
}

TEST(SimScriptTest, ActionsAreReadWithTheirArgumentsAndLinesAndRunInTimeOrder) {
    const SimScript script = ParseText(
        "# a boss fight\n"
        "\n"
        "at 2.5 tap 1.5 -3   # on the boss\n"
        "at 1 summon\n"
        "  at 2.5   hold 0 0 0.4\n"
        "at 200 leave\n"
        "at 0 reborn\n"
        "at 3 reset-skills\n");

    const auto& actions = script.Actions();
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].Kind, SimScript::Kind::Reborn);
    // Lines count from 1 and include blank and comment lines, so the number matches what an editor
    // shows.
    EXPECT_EQ(actions[0].Line, 7);
    EXPECT_EQ(actions[1].Kind, SimScript::Kind::Summon);
    EXPECT_DOUBLE_EQ(actions[1].At, 1.0);
    // Equal times keep the order of the file.
    EXPECT_EQ(actions[2].Kind, SimScript::Kind::Tap);
    EXPECT_EQ(actions[2].Line, 3);
    EXPECT_EQ(actions[2].Point, Vector2(1.5f, -3.0f));
    EXPECT_EQ(actions[3].Kind, SimScript::Kind::Hold);
    EXPECT_EQ(actions[3].Point, Vector2(0.0f, 0.0f));
    EXPECT_DOUBLE_EQ(actions[3].Duration, 0.4);
    EXPECT_EQ(actions[4].Kind, SimScript::Kind::ResetSkills);
    EXPECT_EQ(actions[5].Kind, SimScript::Kind::Leave);
    EXPECT_DOUBLE_EQ(actions[5].At, 200.0);
}

TEST(SimScriptTest, AnEmptyOrCommentOnlyScriptHasNoActions) {
    EXPECT_TRUE(ParseText("").Actions().empty());
    EXPECT_TRUE(ParseText("# nothing\n   \n\t# still nothing\n").Actions().empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The text is a std::string because one case holds a NUL byte.
struct MalformedCase {
    const char* name;
    std::string text;
    const char* message;
};

class MalformedScriptTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedScriptTest, TheFirstBadLineIsReportedWithItsNumber) {
    try {
        ParseText(GetParam().text);
        // Reached only if the parser accepts the bad script. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The NUL case passes its length, 14, since a plain literal would end at the NUL. The size case is
// one byte over the limit, the smallest script that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScriptTest,
    ::testing::Values(
        MalformedCase{"MissingAt", "tap 1 2\n", "fight.txt:1: expected 'at SECONDS ACTION ARGS...'"},
        MalformedCase{"AtWithoutAction", "# fine\nat 1\n",
                      "fight.txt:2: expected 'at SECONDS ACTION ARGS...'"},
        MalformedCase{"TimeNotANumber", "at soon summon\n", "fight.txt:1: 'soon' is not a number"},
        MalformedCase{"TimeWithUnit", "at 1s summon\n", "fight.txt:1: '1s' is not a number"},
        MalformedCase{"NegativeTime", "at -1 summon\n", "fight.txt:1: the time must not be negative"},
        MalformedCase{"UnknownAction", "at 1 summon\nat 2 jump\n", "fight.txt:2: unknown action 'jump'"},
        MalformedCase{"TapTooFewArguments", "at 1 tap 3\n", "fight.txt:1: expected 'tap X Y'"},
        MalformedCase{"TapTooManyArguments", "at 1 tap 3 4 5\n", "fight.txt:1: expected 'tap X Y'"},
        MalformedCase{"TapCoordinateNotANumber", "at 1 tap x 4\n", "fight.txt:1: 'x' is not a number"},
        MalformedCase{"HoldWithoutDuration", "at 1 hold 0 0\n", "fight.txt:1: expected 'hold X Y DURATION'"},
        MalformedCase{"HoldOfNoDuration", "at 1 hold 0 0 0\n",
                      "fight.txt:1: the hold's duration must be above 0"},
        MalformedCase{"SummonWithArgument", "at 1 summon now\n", "fight.txt:1: expected 'summon'"},
        MalformedCase{"ResetSkillsWithArgument", "at 1 reset-skills all\n",
                      "fight.txt:1: expected 'reset-skills'"},
        MalformedCase{"TimeIsNan", "at nan leave\n", "fight.txt:1: 'nan' is not a number"},
        // A stray byte is shown, not allowed to cut the message short.
        MalformedCase{"NulInAction", std::string("at 1 ta\0p 1 2\n", 14),
                      "fight.txt:1: unknown action 'ta\\x00p'"},
        MalformedCase{"StrayByteInTime", "at 1\xff summon\n", "fight.txt:1: '1\\xFF' is not a number"},
        MalformedCase{"LineTooLong", "at 1 leave\nat 2 summon # " + std::string(2000, '-') + "\n",
                      "fight.txt:2: the line is longer than 1024 bytes"},
        MalformedCase{"ScriptTooLarge", std::string(SimScript::MAX_SCRIPT_BYTES + 1, 'a'),
                      "fight.txt: the script is larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Left in place, the mark would stick to the first "at" and the line would be refused. The "\r\n"
// endings must not become part of "summon" or "leave" either.
TEST(SimScriptTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const SimScript script = ParseText(
        "\xEF\xBB\xBF"
        "at 1 summon\r\nat 2 leave\r\n");
    ASSERT_EQ(script.Actions().size(), 2u);
    EXPECT_EQ(script.Actions()[0].Kind, SimScript::Kind::Summon);
}

TEST(SimScriptTest, AMissingFileCannotBeRead) {
    EXPECT_THROW(SimScript::Load("/nonexistent/brickstorm/script.txt"), std::runtime_error);
}

}  // namespace
