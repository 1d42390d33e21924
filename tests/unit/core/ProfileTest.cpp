/*
 * Pins down the player's record and the skill values built from it. The plain tests build a
 * Profile of their own and check its defaults, lookups and arithmetic. The fixture tests share the
 * state behind GameData: they load a small evolution table, mark entries as owned in the profile,
 * then call EvoluteSkill and read the resulting skills. The table has to be loaded and the
 * ownership set before that call, because the skills are read straight after it.
 */
#include <gtest/gtest.h>

#include "ParamNames.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "core/Profile.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

// A lookup with at() throws on an absent key, so the loops prove that the keys themselves exist,
// not just that the sizes match. The keys run from 1001 to 1006 and from MIN_KEY to MAX_KEY, both
// ends included.
TEST(ProfileTest, NewProfileHoldsSixLaunchersAndTwelveCounters) {
    Profile profile;
    ASSERT_EQ(profile.Launchers.size(), 6u);
    for (int32_t entry = 1001; entry <= 1006; ++entry) {
        EXPECT_EQ(profile.Launchers.at(entry), Launcher(entry));
    }
    ASSERT_EQ(profile.Counters.size(), 12u);
    for (int32_t key = CounterKey::MIN_KEY; key <= CounterKey::MAX_KEY; ++key) {
        EXPECT_EQ(profile.Counters.at(key), 0);
    }
    EXPECT_EQ(profile.BallCount(), 0);
}

TEST(ProfileTest, LookupsAnswerZeroForAbsentEntriesAndStoreOnWrite) {
    Profile profile;
    EXPECT_EQ(profile.GetTalentLevel(1003), 0);
    profile.SetTalentLevel(1003, 4);
    EXPECT_EQ(profile.GetTalentLevel(1003), 4);
    EXPECT_EQ(profile.GetEvolutionValue(1010), 0);
    profile.SetEvolutionValue(1010, 1);
    EXPECT_EQ(profile.GetEvolutionValue(1010), 1);

    // GetAchieve stores a fresh record when the entry is absent and hands back a reference into
    // the profile. The write through that reference must therefore show up in the next lookup, and
    // the second lookup must not add another record.
    Achieve& achieve = profile.GetAchieve(2001);
    EXPECT_EQ(achieve, Achieve(2001));
    achieve.Progress = 3;
    EXPECT_EQ(profile.GetAchieve(2001).Progress, 3);
    EXPECT_EQ(profile.Achievements.size(), 1u);
}

TEST(ProfileTest, CountersAddInSixtyFourBits) {
    Profile profile;
    // Both the first amount and the sum of 6,000,000,000 lie beyond the 32-bit range, so a
    // narrower step anywhere on the way would change the result.
    profile.SetCounter(CounterKey::NORMAL_BALL_DAMAGE, 4'000'000'000);
    profile.AddCounter(CounterKey::NORMAL_BALL_DAMAGE, 2'000'000'000);
    EXPECT_EQ(profile.Counters.at(CounterKey::NORMAL_BALL_DAMAGE), 6'000'000'000);
}

TEST(ProfileTest, FeaturesAreBits) {
    Profile profile;
    profile.UnlockFeature(FeatureMask::Chart);
    EXPECT_TRUE(profile.IsFeatureUnlocked(FeatureMask::Chart));
    EXPECT_FALSE(profile.IsFeatureUnlocked(FeatureMask::Quest));
    // A mask of several bits counts as unlocked as soon as one of them is set: Chart alone is
    // enough for Quest | Chart.
    EXPECT_TRUE(profile.IsFeatureUnlocked(FeatureMask::Quest | FeatureMask::Chart));
}

TEST(ProfileTest, BallCountSumsEveryKind) {
    Profile profile;
    profile.Launchers.at(1001).Count = 3;
    profile.Launchers.at(1006).Count = 2;
    EXPECT_EQ(profile.BallCount(), 5);
}

namespace {

// Resets the shared game state on both sides of a test, so that owned evolutions and skills
// neither leak in from an earlier test nor out to a later one.
class SkillTest : public ::testing::Test {
  protected:
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }
};

}  // namespace

TEST_F(SkillTest, EvoluteSkillAppliesOwnedEvolutionsOnly) {
    // The rows give entry, level and parameter. Entry 1012 stays unowned, so its huge parameter
    // must not reach Destroyer. Entry 1025 is owned but must not add a seventh kind to GoldBreak.
    TestTables().Evolutions({{1001, 1, 1003}, {1011, 1, 5}, {1012, 1, 1000000000}, {1025, 1, 9}}).Load();
    GameData::TheProfile().SetEvolutionValue(1001, 1);
    GameData::TheProfile().SetEvolutionValue(1011, 1);
    GameData::TheProfile().SetEvolutionValue(1025, 1);
    GameData::EvoluteSkill();
    EXPECT_TRUE(GameData::GoldBreak().at(1003));
    // The parameter 1003 names the ball kind that gains the right, not the evolution's own entry
    // 1001.
    EXPECT_FALSE(GameData::GoldBreak().at(1001));
    EXPECT_EQ(GameData::Lazy(), 5);
    EXPECT_EQ(GameData::Destroyer(), 0);
    EXPECT_EQ(GameData::GoldBreak().size(), 6u);
}

// One evolution and the skill it drives. The member pointer lets a single test body read a
// different field of SkillValues for each case.
struct SkillCase {
    int32_t entry;
    int32_t param;
    int32_t SkillValues::*skill;
    int32_t value;
    int32_t defaultValue;
};

class EvolutionSkillTest : public SkillTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(EvolutionSkillTest, SetsItsSkillAndDefaultSkillTakesItBack) {
    const SkillCase& c = GetParam();
    // The table holds just this one row, so a change in the skill can come from no other
    // evolution.
    TestTables().Evolutions({{c.entry, 1, c.param}}).Load();
    EXPECT_EQ(GameData::Skills().*c.skill, c.defaultValue);
    GameData::TheProfile().SetEvolutionValue(c.entry, 1);
    GameData::EvoluteSkill();
    EXPECT_EQ(GameData::Skills().*c.skill, c.value);
    GameData::DefaultSkill();
    EXPECT_EQ(GameData::Skills().*c.skill, c.defaultValue);
}

// The parameter is 7 throughout, which tells two sorts of skill apart: amounts take the parameter
// over and become 7, while switches become 1 whatever the parameter says. Defaults differ too, for
// example 2 for EnhanceCorrosion and 1 for Lazy.
INSTANTIATE_TEST_SUITE_P(Table, EvolutionSkillTest,
                         ::testing::Values(SkillCase{1002, 7, &SkillValues::GiantKiller, 7, 1},
                                           SkillCase{1003, 7, &SkillValues::KeepGold, 1, 0},
                                           SkillCase{1004, 7, &SkillValues::Solidarity, 1, 0},
                                           SkillCase{1006, 7, &SkillValues::ControlLaser, 1, 0},
                                           SkillCase{1007, 7, &SkillValues::EnhanceExplosion, 7, 1},
                                           SkillCase{1008, 7, &SkillValues::AreaClick, 1, 0},
                                           SkillCase{1010, 7, &SkillValues::Crit, 7, 0},
                                           SkillCase{1011, 7, &SkillValues::Lazy, 7, 1},
                                           SkillCase{1012, 7, &SkillValues::Destroyer, 7, 0},
                                           SkillCase{1014, 7, &SkillValues::EnhanceShard, 7, 1},
                                           SkillCase{1015, 7, &SkillValues::RecycleShard, 1, 0},
                                           SkillCase{1016, 7, &SkillValues::EndlessShard, 7, 0},
                                           SkillCase{1018, 7, &SkillValues::EnhanceLaser, 1, 0},
                                           SkillCase{1019, 7, &SkillValues::Conduction, 7, 0},
                                           SkillCase{1020, 7, &SkillValues::ContinuousClick, 1, 0},
                                           SkillCase{1022, 7, &SkillValues::Dot, 1, 0},
                                           SkillCase{1023, 7, &SkillValues::Spread, 1, 0},
                                           SkillCase{1024, 7, &SkillValues::EnhanceCorrosion, 7, 2}),
                         [](const auto& info) { return "Ball" + NumberName(info.param.entry); });

class GoldBreakTest : public SkillTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GoldBreakTest, EvolutionLetsItsBallKindBreakGold) {
    TestTables().Evolutions({{GetParam(), 1, 1005}}).Load();
    GameData::TheProfile().SetEvolutionValue(GetParam(), 1);
    GameData::EvoluteSkill();
    // Checks the five other kinds as well, so an evolution that opened all of them would fail. The
    // streamed entry tells which kind was wrong.
    for (const auto& [entry, allowed] : GameData::GoldBreak()) {
        EXPECT_EQ(allowed, entry == 1005) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, GoldBreakTest, ::testing::Values(1001, 1005, 1009, 1013, 1017, 1021),
                         [](const auto& info) { return "Ball" + NumberName(info.param); });
