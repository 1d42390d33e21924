/*
 * Checks how World builds levels and runs boss fights, by listening to the messages it posts.
 * Recorders in the fixture collect brick, boss and level messages, which the tests compare with
 * the built-in layouts and the profile. Many tests also start the random generator from a known
 * seed, replay the expected draws on a second generator and compare the seeds, so a draw too many
 * or too few shows up. Apart from gems levels, a level plays slot (level - 1) % 10 of the layout
 * list.
 */
#include <gtest/gtest.h>

#include "FreshSession.h"

#include <limits>
#include <set>

#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/PayloadRecorder.h"
#include "unit/rules/TestTables.h"
#include "util/GameHelper.h"

namespace NN = NotificationName;

namespace {

// FreshSession is the first base, so it is constructed before the recorders below subscribe and
// destroyed only after they have unsubscribed.
class LevelTest : FreshSession, public ::testing::Test {
  protected:
    void SetUp() override {
        World::Random() = RandomX(12345);
        TestTables().Bosses({{7, 100, 1000, 3}}).Load();
    }
    void TearDown() override { GameState::Reset(); }

    const std::vector<NotifyCreateBrick>& Bricks() const { return _bricks.Payloads; }

    /// Forgets everything heard so far.
    void ClearBus() {
        _bus.Received.clear();
        _bricks.Payloads.clear();
    }

    /// The layout the posted bricks were laid out after.
    std::array<uint8_t, World::LAYOUT_SIZE> PostedLayout() const {
        std::array<uint8_t, World::LAYOUT_SIZE> cells{};
        for (const NotifyCreateBrick& b : Bricks()) {
            cells[static_cast<size_t>(b.Row * World::TOTAL_COL + b.Col)] = 1;
        }
        return cells;
    }

    BusRecorder _bus{{NN::NotifyCreateBrick, NN::NotifyStartLevel, NN::NotifyFinishLevel,
                      NN::NotifyCreateBoss, NN::NotifyDestroyBoss}};
    PayloadRecorder<NotifyCreateBrick> _bricks{NN::NotifyCreateBrick};
    PayloadRecorder<BossTableData> _bosses{NN::NotifyCreateBoss};
    PayloadRecorder<bool> _bossEnds{NN::NotifyDestroyBoss};
};

}  // namespace

TEST_F(LevelTest, CreateWorldRegistersTheTenLayoutsAndSpawnPoints) {
    // Dirties the state first, so that the zero, false and origin checks below prove a reset and
    // not just a fresh start.
    World::IronBrickCount() = 9;
    World::BossFighting() = true;
    World::RecycleBin() = Vector3(1, 2, 3);
    World::CreateWorld();
    ASSERT_EQ(World::LayoutList().size(), 10u);
    EXPECT_EQ(World::LayoutList(), World::BuiltInLayouts());
    for (const auto& layout : World::LayoutList()) {
        int bricks = 0;
        for (uint8_t cell : layout) {
            bricks += cell;
        }
        EXPECT_EQ(bricks, 60);
    }
    // Layout 5 starts with the column pair in row 2.
    EXPECT_EQ(World::LayoutList()[5][2 * 8 + 3], 1);
    EXPECT_EQ(World::LayoutList()[5][2 * 8 + 2], 0);
    EXPECT_EQ(World::SpawnList(),
              (std::vector<Vector2>{{-3.2f, 6.72f}, {3.2f, 6.72f}, {-3.2f, -6.72f}, {3.2f, -6.72f}}));
    EXPECT_EQ(World::IronBrickCount(), 0);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(World::RecycleBin(), Vector3());
}

TEST_F(LevelTest, FirstLevelUsesLayoutZeroWithoutDrawing) {
    World::CreateLevel(1);
    // An unchanged seed means that nothing was drawn: level 1 starts a cycle but skips the shuffle
    // that level 11 makes.
    EXPECT_EQ(World::Random().Seed(), 12345);
    EXPECT_EQ(PostedLayout(), World::BuiltInLayouts()[0]);
    ASSERT_EQ(Bricks().size(), 60u);
    // Cell order: row by row from the top, then left to right.
    EXPECT_EQ(Bricks().front(), (NotifyCreateBrick{1, 7, World::IRON_BRICK_ENTRY, 1}));
    // The fields are column, row, entry and health, so the 60 bricks run from column 1, row 7 to
    // column 6, row 16.
    EXPECT_EQ(Bricks().back(), (NotifyCreateBrick{6, 16, World::IRON_BRICK_ENTRY, 1}));
    EXPECT_EQ(World::IronBrickCount(), 60);
    EXPECT_EQ(_bus.Names().back(), NN::NotifyStartLevel.name);
}

TEST_F(LevelTest, LevelTenUsesLayoutNine) {
    World::CreateLevel(10);
    EXPECT_EQ(PostedLayout(), World::BuiltInLayouts()[9]);
    EXPECT_EQ(World::Random().Seed(), 12345);
}

TEST_F(LevelTest, NewCycleShufflesOnceAndNeverRepeatsTheLastLayout) {
    for (int32_t seed = 0; seed < 200; ++seed) {
        // Puts the layouts back in their built-in order, so that layout 9 is again the last of the
        // old cycle and the one that must not come first.
        World::CreateWorld();
        World::Random() = RandomX(seed);
        ClearBus();
        World::CreateLevel(11);
        // Nine draws of the shuffle, none for the bricks.
        RandomX replay(seed);
        for (int i = 0; i < 9; ++i) {
            replay.Next();
        }
        ASSERT_EQ(World::Random().Seed(), replay.Seed());
        ASSERT_NE(PostedLayout(), World::BuiltInLayouts()[9]) << "seed " << seed;
        std::set<std::array<uint8_t, World::LAYOUT_SIZE>> distinct(World::LayoutList().begin(),
                                                                   World::LayoutList().end());
        ASSERT_EQ(distinct.size(), 10u);
    }
}

TEST_F(LevelTest, CycleStartSwapsWithTheMiddleWhenTheShuffleLeadsWithTheLastLayout) {
    // Find a seed whose shuffle puts the previous last layout first; the swap must move it to 5.
    for (int32_t seed = 0; seed < 5000; ++seed) {
        RandomX probe(seed);
        // Predicts the shuffle with a generator of the same seed, so only a seed that triggers the
        // swap is run through CreateLevel.
        auto shuffled = GameHelper::ConfuseList(World::BuiltInLayouts(), probe);
        if (shuffled[0] != World::BuiltInLayouts()[9]) {
            continue;
        }
        World::CreateWorld();
        World::Random() = RandomX(seed);
        World::CreateLevel(11);
        EXPECT_EQ(World::LayoutList()[5], World::BuiltInLayouts()[9]);
        EXPECT_EQ(World::LayoutList()[0], shuffled[5]);
        // One matching seed is enough; reaching the end without one fails, so the test cannot pass
        // without having tried the swap.
        return;
    }
    FAIL() << "no seed led with the last layout";
}

TEST_F(LevelTest, GemsLevelsPostOneBrickAndTouchNothingElse) {
    for (int32_t level : {20, 40, 100}) {
        ClearBus();
        World::IronBrickCount() = 7;
        World::CreateLevel(level);
        ASSERT_EQ(Bricks().size(), 1u);
        // Health is level * 100, so level 20 gives 2000. The brick goes to cell (0, 0) and stays
        // out of the iron count, which keeps the 7 set above.
        EXPECT_EQ(Bricks()[0], (NotifyCreateBrick{0, 0, World::GEMS_BRICK_ENTRY, level * 100}));
        EXPECT_EQ(World::IronBrickCount(), 7);
        EXPECT_EQ(World::Random().Seed(), 12345);
        EXPECT_EQ(_bus.Names(), (std::vector<std::string>{"NotifyCreateBrick", "NotifyStartLevel"}));
    }
}

TEST_F(LevelTest, AGemsBrickPastThe32BitHealthHoldsAtTheLargestInsteadOfWrapping) {
    struct Case {
        int32_t level;
        int32_t health;
    };
    // These levels are multiples of 20, like the gems levels above. 21,474,820 * 100 still fits
    // below 2,147,483,647; twenty levels later the product is 2,147,484,000 and must be capped.
    const Case cases[] = {{21'474'820, 2'147'482'000},
                          {21'474'840, std::numeric_limits<int32_t>::max()},
                          {2'147'483'640, std::numeric_limits<int32_t>::max()}};
    for (const Case& c : cases) {
        ClearBus();
        World::CreateLevel(c.level);
        ASSERT_EQ(Bricks().size(), 1u) << c.level;
        EXPECT_EQ(Bricks()[0].Health, c.health) << c.level;
    }
}

// Level 99 neither starts a cycle nor holds gold bricks, so neither the shuffle nor the gold start
// needs a draw. Health equals the level.
TEST_F(LevelTest, LevelNinetyNineIsAllIronAndDrawsNothing) {
    World::CreateLevel(99);
    EXPECT_EQ(World::Random().Seed(), 12345);
    EXPECT_EQ(World::IronBrickCount(), 60);
    for (const NotifyCreateBrick& b : Bricks()) {
        EXPECT_EQ(b.Entry, World::IRON_BRICK_ENTRY);
        EXPECT_EQ(b.Health, 99);
    }
}

TEST_F(LevelTest, GoldLevelHasTenConsecutiveGoldBricksFromTheDrawnStart) {
    // Level 102 is in mid-cycle: layout 1, and the only draw is the gold start.
    World::CreateLevel(102);
    RandomX replay(12345);
    // The upper bound is exclusive, so the start is at most 49 and the run of ten ends by brick
    // 58, inside the 60.
    int32_t start = replay.Range(0, 50);
    ASSERT_EQ(World::Random().Seed(), replay.Seed());
    EXPECT_EQ(PostedLayout(), World::BuiltInLayouts()[1]);
    std::vector<NotifyCreateBrick> bricks = Bricks();
    ASSERT_EQ(bricks.size(), 60u);
    for (int32_t k = 0; k < 60; ++k) {
        bool gold = k >= start && k < start + 10;
        EXPECT_EQ(bricks[static_cast<size_t>(k)].Entry,
                  gold ? World::GOLD_BRICK_ENTRY : World::IRON_BRICK_ENTRY);
        EXPECT_EQ(bricks[static_cast<size_t>(k)].Health, 102);
    }
    // Gold bricks are left out of the iron count: 60 - 10 = 50.
    EXPECT_EQ(World::IronBrickCount(), 50);
}

TEST_F(LevelTest, GoldStartZeroTakesTheFirstTenCellsOfTheLayout) {
    // Every slot holds layout 0, so level 101's cycle start (nine draws) still plays layout 0;
    // look for a seed whose tenth draw gives a start of 0.
    const std::array<uint8_t, World::LAYOUT_SIZE> layout0 = World::BuiltInLayouts()[0];
    for (int32_t seed = 0; seed < 100000; ++seed) {
        RandomX probe(seed);
        for (int i = 0; i < 9; ++i) {
            probe.Next();
        }
        if (probe.Range(0, 50) != 0) {
            continue;
        }
        // With identical slots neither the shuffle nor the swap can change what is played, which
        // leaves the tenth draw as the only one that matters.
        World::LayoutList().assign(10, layout0);
        World::Random() = RandomX(seed);
        World::CreateLevel(101);
        ASSERT_EQ(World::Random().Seed(), probe.Seed());
        std::vector<NotifyCreateBrick> gold;
        for (const NotifyCreateBrick& b : Bricks()) {
            if (b.Entry == World::GOLD_BRICK_ENTRY) {
                gold.push_back(b);
            }
        }
        ASSERT_EQ(gold.size(), 10u);
        // A row of layout 0 holds six bricks here, so a run of ten fills row 7 in columns 1 to 6
        // and goes on into row 8, columns 1 to 4.
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(gold[static_cast<size_t>(i)].Row, 7);
            EXPECT_EQ(gold[static_cast<size_t>(i)].Col, i + 1);
        }
        for (int32_t i = 6; i < 10; ++i) {
            EXPECT_EQ(gold[static_cast<size_t>(i)].Row, 8);
            EXPECT_EQ(gold[static_cast<size_t>(i)].Col, i - 5);
        }
        return;
    }
    FAIL() << "no seed drew a start of 0";
}

TEST_F(LevelTest, FinishLevelRaisesTheLevelAndAnnouncesIt) {
    GameData::TheProfile().Level = 9;
    World::FinishLevel();
    EXPECT_EQ(GameData::TheProfile().Level, 10);
    // Only the finish message is heard: laying out level 10 takes a separate CreateLevel call.
    EXPECT_EQ(_bus.Names(), (std::vector<std::string>{"NotifyFinishLevel"}));
}

// The only boss row loaded is 7, so 0 finds none and must leave both the flag and the bus
// untouched.
TEST_F(LevelTest, CreateBossWithoutARowDoesNothing) {
    World::CreateBoss(0);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_TRUE(_bus.Received.empty());
}

TEST_F(LevelTest, CreateBossStartsTheFightWithTheRow) {
    World::CreateBoss(7);
    EXPECT_TRUE(World::BossFighting());
    const std::vector<BossTableData>& rows = _bosses.Payloads;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Entry(), 7);
    EXPECT_EQ(rows[0].Health(), 1000);
}

TEST_F(LevelTest, LeaveBossEndsTheFightWithoutReward) {
    World::CreateBoss(7);
    World::LeaveBoss();
    EXPECT_FALSE(World::BossFighting());
    // The payload tells a win from a retreat: true from FinishBoss, false from here. Medals keep
    // the 2 a fresh profile starts with.
    EXPECT_EQ(_bossEnds.Payloads, std::vector<bool>{false});
    EXPECT_EQ(GameData::TheProfile().Medals, 2);
    EXPECT_EQ(GameData::TheProfile().BossIndex, 0);
}

TEST_F(LevelTest, FinishBossPaysAMedalAndMovesToTheNextBoss) {
    Profile& profile = GameData::TheProfile();
    profile.BossIndex = 3;
    World::CreateBoss(7);
    World::FinishBoss();
    // The index advances from the profile's own 3, not from the entry 7 of the boss fought.
    EXPECT_EQ(profile.BossIndex, 4);
    EXPECT_EQ(profile.Medals, 3);
    // Reads 4 after a single win, so the counter follows the new boss index rather than counting
    // wins from zero.
    EXPECT_EQ(profile.Counters.at(CounterKey::BOSS_BRICK_COUNT), 4);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(_bossEnds.Payloads, std::vector<bool>{true});
}

TEST_F(LevelTest, RandomSpawnDrawsOnceAmongTheFourPoints) {
    RandomX replay(12345);
    for (int i = 0; i < 20; ++i) {
        Vector2 point = World::GetRandomSpawn();
        // Both generators start at 12345 and advance together, so a second draw inside
        // GetRandomSpawn would break the match.
        EXPECT_EQ(point, World::SpawnList()[static_cast<size_t>(replay.Range(0, 4))]);
    }
    EXPECT_EQ(World::Random().Seed(), replay.Seed());
}
