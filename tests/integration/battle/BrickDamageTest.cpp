/*
 * Puts a real brick on an emptied field, hits it once with Hurt and checks what follows: the
 * damage returned, the coins paid, the damage counter that grows, the health left and whether the
 * brick is gone. A table of cases drives the main test; each case sets the field's iron count, the
 * brick's infection and the skills before the hit, since Hurt reads them at that moment. The
 * single tests after the table cover the pay for a destroyed gold brick, the text of the brick's
 * number and the coin multiplier. An extra brick stands by wherever an emptied field would finish
 * the level and blur the result.
 */
#include <functional>
#include <string>

#include "BattleFixture.h"
#include "battle/Impact.h"
#include "core/CounterKey.h"
#include "core/NotificationName.h"
#include "platform/TextMesh.h"
#include "unit/rules/BusRecorder.h"

namespace {

// Lies outside the range of counter keys the test walks, so a case that uses it expects all of
// those counters to stay still.
constexpr int32_t NO_COUNTER = -1;

// The cases fill these fields by position, so a field added or moved here has to be added or moved
// in every row of the table.
struct DamageCase {
    std::string name;
    int32_t brickEntry;
    int32_t health;
    int32_t ironLeft;  ///< World::IronBrickCount() during the hit
    // Multiplies hits that are not final: 1 changes nothing, 2 turns a hit of 8 into 16.
    int32_t infect;
    ImpactSource source;
    int32_t entry;  ///< ball kind the impact stands for, 0 for none
    int32_t power;
    // A final hit deals its power as given, without the ball's formula or the infection: a sniper
    // hit of 8 stays 8 even with Crit at 100. Gold's immunity still holds for it, as the
    // conduction case shows.
    bool final;
    // Runs after the field is built and the bricks are placed, just before the hit. It is called
    // without a check, so it must hold a function.
    std::function<void()> skills;
    // What Hurt must return, already cut to the health left: 5 for a hit of 8 on a brick with 5
    // health. A value equal to health also tells the test to expect the brick destroyed.
    int32_t damage;
    int32_t counter;  ///< the damage counter that grows, or NO_COUNTER
};

// Stands in for "no skills". An empty std::function would throw when the test calls it.
void None() {}

// Sets the owned count that solidarity scales by; the expected values fit half the count, rounded
// down. One ball gives 0, three give 1 and four give 2, so a hit of 8 deals 0, 8 and 16. The field
// is already built by then, so no balls appear on it.
void NormalBalls(int32_t count) {
    GameData::TheProfile().Launchers.at(World::NORMAL_BALL_ENTRY).Count = count;
    GameData::Solidarity() = 1;
}

}  // namespace

class BrickDamageTest : public BattleFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BrickDamageTest, DealsPaysAndCounts) {
    const DamageCase& c = GetParam();
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(2, 5, c.brickEntry, c.health);
    // A second brick keeps the level from finishing when the first one falls.
    PlaceBrick(7, 23, World::IRON_BRICK_ENTRY, 1000);
    // Set by hand because placing a brick does not raise the count. Gold's immunity hangs on it:
    // at 1 a tap on gold deals nothing, at 0 it deals its full 8.
    World::IronBrickCount() = c.ironLeft;
    brick->Infect(c.infect);
    c.skills();

    Profile& profile = GameData::TheProfile();
    // A copy, not a reference, as Hurt changes the live profile and the checks below need the old
    // values.
    const Profile before = profile;
    const int32_t dealt = brick->Hurt(Impact(c.source, c.entry, c.power), c.final);

    EXPECT_EQ(dealt, c.damage);
    // The damage is widened before the multiplication, since the case with 2000000000 damage would
    // overflow 32 bits with any multiplier above 1.
    EXPECT_EQ(profile.Coin - before.Coin, static_cast<int64_t>(c.damage) * brick->Greedy());
    // Walks all the ball damage counters, not just the expected one, so damage booked twice or
    // under the wrong kind fails too.
    for (int32_t key = CounterKey::NORMAL_BALL_DAMAGE; key <= CounterKey::PLAGUE_BALL_DAMAGE; ++key) {
        const int64_t grown = profile.Counters.at(key) - before.Counters.at(key);
        EXPECT_EQ(grown, key == c.counter ? c.damage : 0) << "counter " << key;
    }
    // Holds for the brick with zero health as well: the hit deals 0, which equals its health, and
    // the brick still falls.
    const bool destroyed = c.damage == c.health;
    EXPECT_EQ(brick->Recycled(), destroyed);
    EXPECT_EQ(field->BrickCount(), destroyed ? 1 : 2);
    // Health is compared only for a brick that stands; a destroyed one has already been recycled.
    if (!destroyed) {
        EXPECT_EQ(brick->Health(), c.health - c.damage);
    }
}

// Every bound of the damage rules on a real brick: immunity of gold by source, the normal ball's
// solidarity and giant killer, the sniper's critical and destroyer hits, infection, overkill.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrickDamageTest,
    ::
        testing::
            Values(
                DamageCase{"OverkillIsCutToTheHealthLeft", 0, 5, 1, 1, ImpactSource::Ball, 1001, 8, false,
                           None, 5, 16},
                DamageCase{"ExplodeHitCountsAsExplode", 0, 100, 1, 1, ImpactSource::Ball, 1002, 8, false,
                           None, 8, 17},
                DamageCase{"ShardCountsAsDivide", 0, 100, 1, 1, ImpactSource::Shard, 0, 8, false, None, 8,
                           19},
                DamageCase{"TapsAndLasersCountNothing", 0, 100, 1, 1, ImpactSource::Click, 0, 8, false, None,
                           8, NO_COUNTER},
                DamageCase{"GoldIgnoresTapsWhileIronIsLeft", 1, 100, 1, 1, ImpactSource::Click, 0, 8, false,
                           None, 0, NO_COUNTER},
                DamageCase{"GoldIgnoresLasers", 1, 100, 1, 1, ImpactSource::Laser, 0, 8, false, None, 0,
                           NO_COUNTER},
                DamageCase{"GoldTakesLasersWithEnhanceLaser", 1, 100, 1, 1, ImpactSource::Laser, 0, 8, false,
                           [] { GameData::EnhanceLaser() = 1; }, 8, NO_COUNTER},
                DamageCase{"GoldIgnoresABallKindWithoutGoldBreak", 1, 100, 1, 1, ImpactSource::Ball, 1002, 8,
                           false, None,
                           0,
                           NO_COUNTER},
                DamageCase{"GoldTakesABallKindWithGoldBreak", 1, 100, 1, 1, ImpactSource::Ball, 1002, 8,
                           false, [] { GameData::GoldBreak()[1002] = true; }, 8, 17},
                DamageCase{"GoldIgnoresShardsWithoutDivideGoldBreak", 1, 100, 1, 1, ImpactSource::Shard, 0, 8,
                           false, [] { GameData::GoldBreak()[1002] = true; }, 0, NO_COUNTER},
                DamageCase{"GoldTakesShardsWithDivideGoldBreak", 1, 100, 1, 1, ImpactSource::Shard, 0, 8,
                           false, [] { GameData::GoldBreak()[1004] = true; }, 8, 19},
                DamageCase{"GoldIgnoresConductionWithoutLightningGoldBreak", 1, 100, 1, 1, ImpactSource::Ball,
                           1005,
                           8, true, None, 0, NO_COUNTER},
                DamageCase{"GoldTakesEveryHitOnceIronIsGone", 1, 100, 0, 1, ImpactSource::Click, 0, 8, false,
                           None,
                           8, NO_COUNTER},
                DamageCase{"IronIsNeverImmune", 0, 100, 5, 1, ImpactSource::Click, 0, 8, false, None, 8,
                           NO_COUNTER},
                DamageCase{"OneNormalBallWithSolidarityDealsNothing", 0, 100, 1, 1, ImpactSource::Ball, 1001,
                           8, false,
                           [] { NormalBalls(1); }, 0, 16},
                DamageCase{"ThreeNormalBallsWithSolidarityDealOnce", 0, 100, 1, 1, ImpactSource::Ball, 1001,
                           8, false,
                           [] { NormalBalls(3); }, 8, 16},
                DamageCase{"FourNormalBallsWithSolidarityDealTwice", 0, 100, 1, 1, ImpactSource::Ball, 1001,
                           8, false,
                           [] { NormalBalls(4); }, 16, 16},
                DamageCase{"GiantKillerOnTheGemsBrick", 2, 1000, 1, 1, ImpactSource::Ball, 1001, 8, false,
                           [] { GameData::GiantKiller() = 3; }, 24, 16},
                DamageCase{"GiantKillerLeavesIronAlone", 0, 1000, 1, 1, ImpactSource::Ball, 1001, 8, false,
                           [] { GameData::GiantKiller() = 3; }, 8, 16},
                DamageCase{"GiantKillerTimesSolidarity", 2, 1000, 1, 1, ImpactSource::Ball, 1001, 8, false,
                           [] {
                               // The two factors multiply: 3 for the giant killer and 2 for five
                               // normal balls turn a hit of 8 into 48.
                               GameData::GiantKiller() = 3;
                               NormalBalls(5);
                           },
                           48, 16},
                DamageCase{"SniperCriticalIsTenfold", 0, 1000, 1, 1, ImpactSource::Ball, 1003, 8, false,
                           [] { GameData::Crit() = 100; }, 80, 18},
                DamageCase{"SniperDestroyerTakesTheWholeHealth", 0, 777, 1, 1, ImpactSource::Ball, 1003, 8,
                           false, [] { GameData::Destroyer() = 100; }, 777, 18},
                DamageCase{"DestroyerTimesInfectionStaysBounded", 0, 2000000000, 1, 5, ImpactSource::Ball,
                           1003, 8, false, [] { GameData::Destroyer() = 100; }, 2000000000, 18},
                DamageCase{"InfectionDoublesBallHits", 0, 100, 1, 2, ImpactSource::Ball, 1002, 8, false, None,
                           16, 17},
                DamageCase{"InfectionDoublesTaps", 0, 100, 1, 2, ImpactSource::Click, 0, 8, false, None, 16,
                           NO_COUNTER},
                DamageCase{"InfectionDoublesLasers", 0, 100, 1, 2, ImpactSource::Laser, 0, 8, false, None, 16,
                           NO_COUNTER},
                DamageCase{"InfectionDoublesShards", 0, 100, 1, 2, ImpactSource::Shard, 0, 8, false, None, 16,
                           19},
                DamageCase{"FinalHitsSkipInfection", 0, 100, 1, 2, ImpactSource::Ball, 1006, 8, true, None, 8,
                           21},
                DamageCase{"FinalHitsSkipTheFormula", 0, 1000, 1, 1, ImpactSource::Ball, 1003, 8, true,
                           [] { GameData::Crit() = 100; }, 8, 18},
                DamageCase{"AZeroHealthBrickFallsToItsFirstHit", 0, 0, 1, 1, ImpactSource::Click, 0, 8, false,
                           None, 0, NO_COUNTER}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(BrickDamageTest, DestroyingAGoldBrickPaysOneGoldAndCountsItWithoutAWordOnTheBus) {
    BuildEmpty();
    // Set after the field is built, so it changes no brick; it only gives the last check a level
    // to compare with.
    GameData::TheProfile().Level = 5;
    MonoBrick* gold = PlaceBrick(0, 0, World::GOLD_BRICK_ENTRY, 3);
    MonoBrick* iron = PlaceBrick(1, 0, World::IRON_BRICK_ENTRY, 3);
    // Outlives both hits. Without it the second kill would empty the field and move the level on
    // from 5.
    PlaceBrick(2, 0, World::IRON_BRICK_ENTRY, 3);
    const Profile before = GameData::TheProfile();
    // The field pays on every hit; its coins and gold are never announced.
    BusRecorder bus({NotificationName::NotifyAddMoney});
    // The tap gets through because BuildEmpty left the iron count at zero; with iron left, gold
    // would ignore it.
    gold->Hurt(Impact(ImpactSource::Click, 0, 3), false);
    iron->Hurt(Impact(ImpactSource::Click, 0, 3), false);
    const Profile& after = GameData::TheProfile();
    EXPECT_TRUE(bus.Received.empty());
    EXPECT_GT(after.Coin, before.Coin);
    // The difference spans both kills, so it also shows that the iron brick paid no gold.
    EXPECT_EQ(after.Gold - before.Gold, 1);
    EXPECT_EQ(after.Counters.at(CounterKey::GOLD_BRICK_COUNT), 1);
    EXPECT_EQ(after.Counters.at(CounterKey::IRON_BRICK_COUNT), 1);
    EXPECT_EQ(after.Level, 5);
}

TEST_F(BrickDamageTest, TheNumberShowsTheShortHealthAndMarksInfection) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 12345);
    PlaceBrick(1, 0, World::IRON_BRICK_ENTRY, 10);
    // 12345 is shown in thousands with one decimal, 12.3K, while the brick keeps its exact health.
    EXPECT_EQ(brick->Number->Text(), "12.3K");
    brick->Infect(2);
    EXPECT_EQ(brick->Number->Text(), "#12.3K#");
    // Infection makes this 24690, which is cut to the 12345 left, so the brick falls and its
    // number is blanked.
    brick->Hurt(Impact(ImpactSource::Click, 0, 12345), false);
    EXPECT_EQ(brick->Number->Text(), "");
}

TEST_F(BrickDamageTest, GreedyMultipliesTheCoinsOfEveryPoint) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 100);
    brick->Greedy(7);
    const int64_t coin = GameData::TheProfile().Coin;
    // The hit is final, so its 9 points reach the brick unchanged and pay 9 times 7, or 63 coins.
    brick->Hurt(Impact(ImpactSource::Ball, World::PLAGUE_BALL_ENTRY, 9), true);
    EXPECT_EQ(GameData::TheProfile().Coin - coin, 63);
}
