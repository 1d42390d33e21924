/*
 * Checks what a reborn pays, what it resets and what it keeps, and how resetting the skills gives
 * medals back. The tests set up the global profile, call World, and read the same profile again
 * through a reference, as it is changed in place. Two tests also subscribe to the message and read
 * the stored profile from inside the post, which shows that saving comes before announcing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FreshSession.h"
#include "ParamNames.h"
#include "core/ArchiveKey.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/TestTables.h"

namespace NN = NotificationName;

namespace {

class RebornTest : FreshSession, public ::testing::Test {
  protected:
    void SetUp() override {
        // Small evolution rows in place of the built tables. Once owned and applied, 1001 opens
        // gold break for entry 1003, 1002 sets the giant killer value to its 5, and 1003 turns on
        // keeping gold; 1004 stays unowned in these tests.
        TestTables().Evolutions({{1001, 1, 1003}, {1002, 2, 5}, {1003, 3, 0}, {1004, 4, 0}}).Load();
    }
    void TearDown() override { GameState::Reset(); }

    BusRecorder _bus{{NN::NotifyReborn, NN::NotifyResetSkills}};
};

// The expected values follow from the level before the reborn. Coins are 10000 + 100 × (level -
// 1), gems are (level - 1) / 20 rounded down, and the next talent level is the first multiple of
// 20 above the level. Level 39 gives 13800 coins, 38 / 20 = 1 gem and 40.
struct RebornCase {
    int32_t level;
    int64_t coin;
    int32_t gems;
    int32_t nextTalentLevel;
};

class RebornLevelTest : public ::testing::TestWithParam<RebornCase> {
  protected:
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }
};

}  // namespace

TEST_P(RebornLevelTest, PaysByTheLevelBeforeTheReborn) {
    const RebornCase& c = GetParam();
    Profile& profile = GameData::TheProfile();
    profile.Level = c.level;
    // These three are read before the reborn, because it sets the level they depend on back to 1.
    EXPECT_EQ(World::RebornSaveCoin(), c.coin);
    EXPECT_EQ(World::RebornGainGems(), c.gems);
    EXPECT_EQ(World::NextTalentLevel(), c.nextTalentLevel);

    World::Reborn();
    EXPECT_EQ(profile.Level, 1);
    EXPECT_EQ(profile.Coin, c.coin);
    // Gems are added to the 5 a new player starts with, whereas the coins are replaced by the
    // payout.
    EXPECT_EQ(profile.Gems, 5 + c.gems);
}

// The cases sit on both sides of the steps: at level 20 the next talent level already moves to 40,
// but the first gem comes at 21.
INSTANTIATE_TEST_SUITE_P(Levels, RebornLevelTest,
                         ::testing::Values(RebornCase{1, 10000, 0, 20}, RebornCase{19, 11800, 0, 20},
                                           RebornCase{20, 11900, 0, 40}, RebornCase{21, 12000, 1, 40},
                                           RebornCase{39, 13800, 1, 40}, RebornCase{60, 15900, 2, 80},
                                           RebornCase{61, 16000, 3, 80},
                                           // Past 32 bits the coins a reborn leaves stay exact.
                                           RebornCase{21'474'837, 2'147'493'600, 1'073'741, 21'474'840}),
                         [](const auto& info) { return "Level" + NumberName(info.param.level); });

TEST_F(RebornTest, RebornResetsTheRunAndKeepsTheLongTermProgress) {
    Profile& profile = GameData::TheProfile();
    profile.Level = 45;
    profile.Coin = 999999;
    profile.Gold = 300;
    profile.Medals = 9;
    profile.ClickLevel = 8;
    profile.LaserLevel = 3;
    profile.BossIndex = 2;
    profile.UnlockFeature(FeatureMask::Talent);
    profile.SetTalentLevel(1001, 4);
    profile.SetEvolutionValue(1002, 1);
    profile.SetCounter(15, 6);
    for (auto& [entry, launcher] : profile.Launchers) {
        launcher.Count = 2;
        launcher.Power = 5;
        launcher.Prime = 4;
    }
    World::BossFighting() = true;

    World::Reborn();

    EXPECT_EQ(profile.Level, 1);
    // Level 45 pays 10000 + 44 × 100 coins, and 44 / 20 = 2 gems on top of the starting 5. The
    // 999999 coins held before are gone.
    EXPECT_EQ(profile.Coin, 14400);
    EXPECT_EQ(profile.Gold, 0);
    EXPECT_EQ(profile.Gems, 7);
    EXPECT_EQ(profile.ClickLevel, 1);
    EXPECT_EQ(profile.LaserLevel, 1);
    for (const auto& [entry, launcher] : profile.Launchers) {
        // Equal to a freshly made launcher of the same entry, so count, power and prime are all
        // back at their starting values.
        EXPECT_EQ(launcher, Launcher(entry));
    }
    EXPECT_EQ(profile.Medals, 9);
    EXPECT_EQ(profile.BossIndex, 2);
    EXPECT_TRUE(profile.IsFeatureUnlocked(FeatureMask::Talent));
    EXPECT_EQ(profile.GetTalentLevel(1001), 4);
    EXPECT_EQ(profile.GetEvolutionValue(1002), 1);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(_bus.Names(), (std::vector<std::string>{"NotifyReborn"}));
}

TEST_F(RebornTest, ARebornIsCountedAndSavedBeforeItIsAnnounced) {
    struct Case {
        int64_t before;
        int64_t after;
    };
    // The last case starts at the counter's maximum, where one more reborn leaves it unchanged
    // instead of passing the limit.
    for (const Case& c : {Case{0, 1}, Case{6, 7}, Case{Profile::MAX_COUNTER, Profile::MAX_COUNTER}}) {
        Profile& profile = GameData::TheProfile();
        profile.Level = 61;
        profile.SetCounter(CounterKey::REBORN_COUNT, c.before);
        std::optional<Profile> stored;
        NotificationCenter::Instance().Subscribe(NN::NotifyReborn, this, [&stored] {
            stored =
                GameHelper::ReadProfileText(KeyValueStore::Instance().GetString(ArchiveKey::Profile)).record;
        });
        World::Reborn();
        // The handler holds a reference to stored, which ends with this pass of the loop, so it
        // must be removed before then.
        NotificationCenter::Instance().Unsubscribe(this);

        EXPECT_EQ(profile.Counters.at(CounterKey::REBORN_COUNT), c.after) << c.before;
        ASSERT_TRUE(stored.has_value()) << c.before;
        EXPECT_EQ(stored->Level, 1) << c.before;
        // Compared with the live profile and not a fixed number, because the gems add up over the
        // passes: 3 more for each reborn at level 61.
        EXPECT_EQ(stored->Gems, profile.Gems) << c.before;
        EXPECT_EQ(stored->Counters.at(CounterKey::REBORN_COUNT), c.after) << c.before;
    }
}

TEST_F(RebornTest, GoldSurvivesOnlyWithKeepGold) {
    GameData::TheProfile().Gold = 300;
    // Set directly, without an evolution, so the test depends on this value alone; the reset test
    // above shows gold going to 0 without it.
    GameData::KeepGold() = 1;
    World::Reborn();
    EXPECT_EQ(GameData::TheProfile().Gold, 300);
}

TEST_F(RebornTest, RestoreNeedGoldCountsTheOwnedEvolutions) {
    EXPECT_EQ(World::RestoreNeedGold(), 0);
    Profile& profile = GameData::TheProfile();
    profile.SetEvolutionValue(1001, 1);
    profile.SetEvolutionValue(1002, 1);
    profile.SetEvolutionValue(1003, 1);
    profile.SetEvolutionValue(1004, 0);
    // Three owned at 1000 each; a stored value of 0 does not count as owned.
    EXPECT_EQ(World::RestoreNeedGold(), 3000);
}

TEST_F(RebornTest, ResetSkillsRefundsEveryMedalAndRestoresTheDefaults) {
    Profile& profile = GameData::TheProfile();
    profile.Medals = 1;
    profile.SetEvolutionValue(1001, 1);
    profile.SetEvolutionValue(1002, 1);
    profile.SetEvolutionValue(1003, 1);
    // Applies the owned evolutions to the live values. The asserts after it make sure these differ
    // from the defaults, otherwise the checks after the reset would pass without proving anything.
    GameData::EvoluteSkill();
    ASSERT_TRUE(GameData::GoldBreak().at(1003));
    ASSERT_EQ(GameData::GiantKiller(), 5);
    ASSERT_EQ(GameData::KeepGold(), 1);

    std::optional<Profile> stored;
    NotificationCenter::Instance().Subscribe(NN::NotifyResetSkills, this, [&stored] {
        stored = GameHelper::ReadProfileText(KeyValueStore::Instance().GetString(ArchiveKey::Profile)).record;
    });
    World::ResetSkills();
    NotificationCenter::Instance().Unsubscribe(this);

    // The 1 medal held plus 6 given back for the three owned evolutions.
    EXPECT_EQ(profile.Medals, 7);
    // Saved before it is announced.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Medals, 7);
    EXPECT_EQ(stored->GetEvolutionValue(1002), 0);
    for (int32_t entry : {1001, 1002, 1003, 1004}) {
        EXPECT_EQ(profile.GetEvolutionValue(entry), 0);
    }
    EXPECT_EQ(World::RestoreNeedGold(), 0);
    EXPECT_FALSE(GameData::GoldBreak().at(1003));
    EXPECT_EQ(GameData::GiantKiller(), 1);
    EXPECT_EQ(GameData::KeepGold(), 0);
    EXPECT_EQ(_bus.Names(), (std::vector<std::string>{"NotifyResetSkills"}));
}
