/*
 * Checks how boss abilities are listed from a table row, described in text and put back on
 * cooldown, and how a countdown is printed. The ability tests share a fixture that loads the built
 * tables, because the lists and descriptions are compared with real rows and English text. The
 * countdown cases need no tables and use a plain parameterized test.
 */
#include <gtest/gtest.h>

#include "BuiltTables.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "battle/Ability.h"
#include "battle/AbilityHelper.h"
#include "battle/MonoBoss.h"
#include "core/BossTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"

namespace {

class AbilityTest : public ::testing::Test {
  protected:
    // Runs once per suite and not per test, which suffices as the tests only read the tables. The
    // description suite inherits it and so loads them for itself.
    static void SetUpTestSuite() {
        ParseBuiltTables();
        // The expected descriptions are English, so the language has to be fixed here.
        TableDataManager::Language(kLanguage::English);
    }

    static const BossTableData& Boss(int32_t entry) {
        const auto* row = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, entry);
        EXPECT_NE(row, nullptr) << "boss " << entry;
        return *row;
    }
};

TEST_F(AbilityTest, EveryAbilityOfTheRowComesInTheFixedOrderWithItsIconAndATimerAtZero) {
    // The last boss has all six abilities.
    std::vector<Ability> abilities{Ability(Ability::Wind, 9, "stale")};
    // The list goes in with a stale Wind entry of value 9. It must come out replaced, not appended
    // to.
    GameHelper::GetAbilityList(Boss(1016), abilities);

    const std::vector<std::pair<int32_t, std::string>> expected = {
        {Ability::Mirror, "AbMirror"}, {Ability::Cure, "AbCure"},     {Ability::Limit, "AbLimit"},
        {Ability::Freeze, "AbFreeze"}, {Ability::Shield, "AbShield"}, {Ability::Wind, "AbWind"},
    };
    // Stops on a wrong size, because the loop below indexes both lists by the same number.
    ASSERT_EQ(abilities.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(abilities[i].Entry, expected[i].first);
        EXPECT_EQ(abilities[i].Icon, expected[i].second);
        EXPECT_EQ(abilities[i].Value, 1);
        EXPECT_EQ(abilities[i].Timer, 0.0f);
    }
}

TEST_F(AbilityTest, OnlyTheAbilitiesAboveZeroAreListedAndTheListIsClearedFirst) {
    std::vector<Ability> abilities{Ability(Ability::Mirror, 1, "AbMirror")};
    // This boss has no abilities, so an empty result can only come from clearing the list passed
    // in.
    GameHelper::GetAbilityList(Boss(1001), abilities);
    EXPECT_TRUE(abilities.empty());

    // Shield and wind only.
    GameHelper::GetAbilityList(Boss(1009), abilities);
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0].Entry, Ability::Shield);
    EXPECT_EQ(abilities[1].Entry, Ability::Wind);
}

struct DescriptionCase {
    int32_t ability;
    const char* text;
};

// The fixture brings the loaded tables and the interface brings the parameter; TEST_P needs both
// in one class.
class AbilityDescriptionTest : public AbilityTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(AbilityDescriptionTest, TheTextCarriesTheAbilityConstantsAsWholeNumbers) {
    EXPECT_EQ(GameHelper::GetAbilityDescription(GetParam().ability), GetParam().text);
}

// The entries 0 and 7 lie outside the six abilities and must give an empty text.
INSTANTIATE_TEST_SUITE_P(
    EveryAbility, AbilityDescriptionTest,
    ::testing::Values(
        DescriptionCase{Ability::Mirror, "Mirror: lasers deal no damage to this boss."},
        DescriptionCase{Ability::Cure, "Cure: every 10 s it heals 3% of its health."},
        DescriptionCase{Ability::Limit, "Limit: defeat it within 180 s or the fight is lost."},
        DescriptionCase{Ability::Freeze, "Freeze: every 10 s it freezes your most numerous balls for 5 s."},
        DescriptionCase{Ability::Shield,
                        "Shield: every 30 s it raises a ring of twelve bricks around itself."},
        DescriptionCase{Ability::Wind, "Wind: every 15 s it blows balls and shards away for 5 s."},
        DescriptionCase{0, ""}, DescriptionCase{7, ""}),
    [](const auto& info) {
        // Test names must be unique and free of punctuation. The word before the colon serves as
        // the name, as in "Mirror"; the two empty texts fall back on their number so they do not
        // collide.
        const std::string_view text = info.param.text;
        return text.empty() ? "Unknown" + NumberName(info.param.ability)
                            : ParamName(text.substr(0, text.find(':')));
    });

TEST_F(AbilityTest, TheCooldownOfEachAbilityRestartsItsTimerAndMirrorKeepsItsOwn) {
    const std::vector<std::pair<int32_t, float>> cooldowns = {
        {Ability::Cure, 10.0f},   {Ability::Limit, 180.0f}, {Ability::Freeze, 10.0f},
        {Ability::Shield, 30.0f}, {Ability::Wind, 15.0f},   {Ability::Mirror, -3.5f},
    };
    for (const auto& [entry, timer] : cooldowns) {
        Ability ability(entry, 1, "");
        // An overdue timer shows that the restart assigns the cooldown and does not add it: Cure
        // ends at 10, not at 6.5. Mirror has no cooldown, so its value stays at -3.5.
        ability.Timer = -3.5f;
        MonoBoss::InitAbilityTimer(ability);
        EXPECT_EQ(ability.Timer, timer) << "ability " << entry;
    }
}

struct TimeCase {
    int32_t seconds;
    const char* text;
};

class TimeStringTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeStringTest, MinutesAndSecondsArePaddedToTwoDigits) {
    EXPECT_EQ(MonoBoss::NumnerToTimeString(GetParam().seconds), GetParam().text);
}

// The cases sit around the minute boundaries: 179 is 2 x 60 + 59 and reads 02:59. Minutes never
// roll over into hours, so 6000 s reads 100:00, and two digits are a minimum width.
INSTANTIATE_TEST_SUITE_P(Countdowns, TimeStringTest,
                         ::testing::Values(TimeCase{90, "01:30"}, TimeCase{0, "00:00"}, TimeCase{9, "00:09"},
                                           TimeCase{59, "00:59"}, TimeCase{60, "01:00"},
                                           TimeCase{179, "02:59"}, TimeCase{3599, "59:59"},
                                           TimeCase{6000, "100:00"}),
                         [](const auto& info) { return "Seconds" + NumberName(info.param.seconds); });

}  // namespace
