/*
 * Checks what a player can do besides hitting: summon or leave a boss, be reborn, reset skills,
 * and act through a script. A test sets up the shared profile, calls an action, reads its
 * ActionResult and then compares profile, field and often the number of saves; a refusal has to
 * leave the checked values alone. A summon takes its gold at the start and records the fight in
 * the save, which is how a later start can give the gold back.
 */
#include <cstdint>
#include <sstream>

#include <nlohmann/json.hpp>
#include "app/SimScript.h"

#include "core/ArchiveKey.h"
#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "integration/boss/BossFixture.h"
#include "platform/KeyValueStore.h"
#include "rules/PlayerActions.h"
#include "rules/World.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlayerActionsTest : public BossFixture {};

TEST_F(PlayerActionsTest, ASummonChargesTheNextBossesGoldAndStartsItsFight) {
    BuildEmpty();
    Profile& profile = GameData::TheProfile();
    // The index counts from 0, so 2 means that boss 1003 is next and sets the price.
    profile.BossIndex = 2;
    const int64_t price = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, 1003)->Cost();
    profile.Gold = price - 1;
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::NeedGold);
    EXPECT_EQ(profile.Gold, price - 1);
    EXPECT_EQ(field->Boss(), nullptr);

    profile.Gold = price;
    const int64_t saves = GameHelper::SaveCount();
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    EXPECT_EQ(profile.Gold, 0);
    ASSERT_NE(field->Boss(), nullptr);
    EXPECT_EQ(field->Boss()->Data().Entry(), 1003);
    // Taking the gold and starting the fight share one save, so no save has one without the other.
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);

    // Enough gold for another summon, so the refusal can only come from the running fight.
    profile.Gold = price + 960;
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::Fighting);
    EXPECT_EQ(profile.Gold, price + 960);

    // Leaving gives nothing back. The gold stays at price + 960, the second summon takes the price
    // again, and the 960 checked at the end is what remains.
    EXPECT_EQ(PlayerActions::LeaveBoss(), ActionResult::Done);
    EXPECT_EQ(field->Boss(), nullptr);
    EXPECT_EQ(PlayerActions::LeaveBoss(), ActionResult::NotFighting);

    // A lost fight is summoned again at the same price; after the last boss nothing is.
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    EXPECT_EQ(field->Boss()->Data().Entry(), 1003);
    World::LeaveBoss();
    profile.BossIndex = 16;
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::AllBossesBeaten);
    EXPECT_EQ(profile.Gold, 960);
}

TEST_F(PlayerActionsTest, ARebornResetsTheRunAndKeepsTheLongTermProgress) {
    Profile& profile = GameData::TheProfile();
    // One level above the 20 that is refused in the next test, and enough for one gem: 4 becomes
    // 5.
    profile.Level = 21;
    profile.Coin = 5'000'000;
    profile.Gold = 700;
    profile.Gems = 4;
    profile.Medals = 9;
    profile.BossIndex = 3;
    profile.ClickLevel = 12;
    profile.LaserLevel = 5;
    profile.SetTalentLevel(World::TALENT_GREEDY, 2);
    profile.SetEvolutionValue(1001, 1);
    // Count, power and prime all get values of their own, so the comparison with a new
    // Launcher(1002) shows that the whole launcher was reset.
    LauncherOf(1002).Count = 2;
    LauncherOf(1002).Power = 7;
    LauncherOf(1002).Prime = 3;
    Build();
    ASSERT_EQ(field->BallCount(), 2);
    const int64_t rebornCount = profile.Counters.at(CounterKey::REBORN_COUNT);
    const int64_t saves = GameHelper::SaveCount();

    EXPECT_EQ(PlayerActions::Reborn(), ActionResult::Done);

    EXPECT_EQ(profile.Level, 1);
    // 21 × 100 + 9900 = 12,000. The five million coins held before are replaced, not added to.
    EXPECT_EQ(profile.Coin, 12000);
    EXPECT_EQ(profile.Gold, 0);
    EXPECT_EQ(profile.Gems, 5);
    EXPECT_EQ(profile.ClickLevel, 1);
    EXPECT_EQ(profile.LaserLevel, 1);
    EXPECT_EQ(LauncherOf(1002), Launcher(1002));
    EXPECT_EQ(profile.Medals, 9);
    EXPECT_EQ(profile.BossIndex, 3);
    EXPECT_EQ(profile.GetTalentLevel(World::TALENT_GREEDY), 2);
    EXPECT_EQ(profile.GetEvolutionValue(1001), 1);
    EXPECT_EQ(profile.Counters.at(CounterKey::REBORN_COUNT), rebornCount + 1);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    EXPECT_EQ(field->BallCount(), 0);
    EXPECT_FALSE(field->Bricks().empty());
}

TEST_F(PlayerActionsTest, ARebornIsRefusedWhileItWouldPayNoGem) {
    Profile& profile = GameData::TheProfile();
    profile.Level = 20;
    Build();
    // The question and the action must give the same answer, and asking must change nothing.
    EXPECT_EQ(PlayerActions::CanReborn(), ActionResult::NothingToGain);
    EXPECT_EQ(PlayerActions::Reborn(), ActionResult::NothingToGain);
    EXPECT_EQ(profile.Level, 20);
}

TEST_F(PlayerActionsTest, AFightTheGameClosedDuringGivesItsGoldBackOnceAtTheNextStart) {
    BuildEmpty();
    Profile& profile = GameData::TheProfile();
    profile.BossIndex = 2;
    const int64_t price = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, 1003)->Cost();
    profile.Gold = price + 7;
    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    // Reads the stored text and not the live profile, which proves that the summon itself saved
    // both the reduced gold and the running fight.
    const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetString(ArchiveKey::Profile));
    EXPECT_EQ(saved.at("Gold").get<int64_t>(), 7);
    EXPECT_EQ(saved.at("BossFight").get<int32_t>(), 1003);

    // The game closes here; the next start reads the save made when the fight began.
    for (int start = 0; start < 2; ++start) {
        // Both rounds load the same save, so the refund must not write the archive itself;
        // otherwise the second start would find no fight and return 0. The gold ends at price + 7
        // each time because loading sets it back to 7 first.
        GameHelper::LoadArchive(ArchiveKey::Profile);
        EXPECT_EQ(World::RefundUnfinishedFight(), price) << start;
        EXPECT_EQ(profile.Gold, price + 7) << start;
        EXPECT_EQ(profile.BossFight, 0) << start;
        // The first call cleared BossFight, so a second one in the same start pays nothing.
        EXPECT_EQ(World::RefundUnfinishedFight(), 0) << start;
    }
    EXPECT_EQ(profile.Gold, price + 7);
}

TEST_F(PlayerActionsTest, EveryEndOfAFightForgetsItInTheSave) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets the three
    // endings share one table.
    const std::pair<const char*, void (*)()> endings[] = {
        {"left", [] { World::LeaveBoss(); }},
        {"won", [] { World::FinishBoss(); }},
        {"reborn", [] { World::Reborn(); }},
    };
    BuildEmpty();
    for (const auto& [name, end] : endings) {
        // Set again in each round, because a reborn puts the level back to 1.
        GameData::TheProfile().Level = 61;
        ASSERT_NE(Fight(1001), nullptr) << name;
        EXPECT_EQ(GameData::TheProfile().BossFight, 1001) << name;
        end();
        EXPECT_EQ(GameData::TheProfile().BossFight, 0) << name;
        // Saved explicitly, so the text read next holds the state after the ending, whether or not
        // the ending saved.
        GameHelper::SaveArchive(ArchiveKey::Profile);
        const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetString(ArchiveKey::Profile));
        // A BossFight of 0 is left out of the save altogether, not written as 0.
        EXPECT_FALSE(saved.contains("BossFight")) << name;
        EXPECT_EQ(World::RefundUnfinishedFight(), 0) << name;
    }
}

TEST_F(PlayerActionsTest, KeepGoldKeepsTheGoldAndARebornInAFightEndsIt) {
    Profile& profile = GameData::TheProfile();
    profile.Level = 61;
    profile.Gold = 700;
    // Without this skill a reborn takes the gold to 0, as the reborn test above shows.
    GameData::KeepGold() = 1;
    BuildEmpty();
    ASSERT_NE(Fight(1005), nullptr);
    const int64_t gems = profile.Gems;

    EXPECT_EQ(PlayerActions::Reborn(), ActionResult::Done);

    EXPECT_EQ(profile.Gold, 700);
    // Level 61 pays three gems where level 21 paid one. The coins follow the same sum as there:
    // 6100 + 9900 = 16,000.
    EXPECT_EQ(profile.Gems, gems + 3);
    EXPECT_EQ(profile.Coin, 61 * 100 + 9900);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(field->Boss(), nullptr);
    // The shield ring went with the boss; the field holds level 1.
    Tick();
    EXPECT_EQ(profile.Level, 1);
    EXPECT_FALSE(field->Bricks().empty());
}

TEST_F(PlayerActionsTest, ASkillResetRefundsTheMedalsForItsGoldPrice) {
    Profile& profile = GameData::TheProfile();
    // Costs 0, 1 and 1 medals: a price of 2 × 500 gold.
    profile.SetEvolutionValue(1001, 1);
    profile.SetEvolutionValue(1002, 1);
    profile.SetEvolutionValue(1003, 1);
    // Turns the evolution values into skills. KeepGold must be on here, or finding it at 0 after
    // the reset would prove nothing.
    GameData::EvoluteSkill();
    ASSERT_EQ(GameData::KeepGold(), 1);
    // Starts at 1 so that the 3 checked later shows the two refunded medals being added to those
    // in hand.
    profile.Medals = 1;
    profile.Gold = 1000;
    BuildEmpty();
    const int64_t saves = GameHelper::SaveCount();

    EXPECT_EQ(PlayerActions::ResetSkills(), ActionResult::Done);

    EXPECT_EQ(profile.Gold, 0);
    EXPECT_EQ(profile.Medals, 3);
    EXPECT_EQ(profile.GetEvolutionValue(1001), 0);
    EXPECT_EQ(profile.GetEvolutionValue(1003), 0);
    EXPECT_EQ(GameData::KeepGold(), 0);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    EXPECT_EQ(PlayerActions::CanResetSkills(), ActionResult::NothingToReset);
}

TEST_F(PlayerActionsTest, ASkillResetIsRefusedInAFightOrShortOfGold) {
    Profile& profile = GameData::TheProfile();
    // The free first cell and the one-medal cell below it: 500 gold.
    profile.SetEvolutionValue(1001, 1);
    profile.SetEvolutionValue(1002, 1);
    // One short of the price; neither the gold nor the skills may change.
    profile.Gold = 499;
    BuildEmpty();
    EXPECT_EQ(PlayerActions::ResetSkills(), ActionResult::NeedGold);
    EXPECT_EQ(profile.GetEvolutionValue(1001), 1);
    EXPECT_EQ(profile.Gold, 499);

    // Now exactly the price, so the fight alone is the reason for the refusal.
    profile.Gold = 500;
    ASSERT_NE(Fight(1001), nullptr);
    EXPECT_EQ(PlayerActions::ResetSkills(), ActionResult::Fighting);
    EXPECT_EQ(profile.GetEvolutionValue(1001), 1);
    EXPECT_EQ(profile.Gold, 500);
}

TEST_F(PlayerActionsTest, AScriptTapsThroughTheInputServiceAndASummonWithoutTheScreenIsRefused) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    const Vector2 centre = CellCentre(3, 10);
    GameData::TheProfile().Gold = 10;
    GameData::ContinuousClick() = 1;
    std::ostringstream text;
    // At 0.02 s a tick the tap falls due at tick 5, the hold at tick 25 for about ten ticks, and
    // the summon at tick 50. The checks at ticks 20 and 40 thus come after each gesture has ended.
    text << "at 0.1 tap " << centre.x << " " << centre.y << "\n"
         << "at 0.5 hold " << centre.x << " " << centre.y << " 0.2\n"
         << "at 1 summon\n";
    std::istringstream in(text.str());
    SimScript script = SimScript::Parse(in, "script");

    for (int32_t tick = 0; tick < 100; ++tick) {
        // The time is multiplied from the tick number and not summed up, so rounding errors do not
        // build up over the run.
        script.RunDue(static_cast<double>(tick) * GameLoop::FIXED_DELTA);
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        if (tick == 20) {
            // The tap: its touch-down, and a repeat in the frame it is lifted, which brings the
            // time held past 0.02 s.
            EXPECT_EQ(brick->Health(), 98);
        }
        if (tick == 40) {
            // The hold: its touch-down, then a repeat every second frame of its 0.2 s.
            EXPECT_EQ(brick->Health(), 92);
        }
    }
    // A summon is the evolution page's; a field without the battle screen has none.
    ASSERT_EQ(script.Results().size(), 3u);
    // Results stand in the order of the script: 0 is the tap, 1 the hold and 2 the summon.
    EXPECT_EQ(script.Results()[0], ActionResult::Done);
    EXPECT_EQ(script.Results()[2], ActionResult::NoScreen);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(GameData::TheProfile().Gold, 10);
}

}  // namespace
