/*
 * Checks the highest levels that WorldReach reports for click, laser and ball upgrades, and that
 * reading a saved profile holds its levels to them. The fixture loads three balls and one talent,
 * and the tests compare the reported levels with the prices World computes from the same tables.
 * The last test also swaps the process-wide UpgradeReach and has to put it back.
 */
#include "rules/WorldReach.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "core/SaveArchive.h"
#include "core/UpgradeReach.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

namespace {

// A price that has grown to this value counts as one nobody can pay, so the last useful level is
// the one just before it.
constexpr int64_t TOP64 = std::numeric_limits<int64_t>::max();

/// Three ball kinds whose power stops at different walls: the price (1001), the 32-bit value
/// (1002, a large step on a slow price) and neither (1003, a flat price and no step).
class WorldReachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        TestTables::Ball priced;
        priced.Entry = 1001;
        priced.PowerCost = 100;
        priced.PowerCostMul = 1.5f;
        TestTables::Ball stepped = priced;
        stepped.Entry = 1002;
        stepped.Power = 1;
        stepped.PowerAdd = 1'000'000;
        // So small a factor keeps the price payable long after the power has outgrown 32 bits.
        stepped.PowerCostMul = 1.0001f;
        TestTables::Ball flat = priced;
        flat.Entry = 1003;
        flat.PowerAdd = 0;
        flat.PowerCostMul = 1.0f;
        // The ball-count talent: 50 balls and 10 more a level.
        TestTables().Balls({priced, stepped, flat}).Talents({{1004, 1, 2, 50, 10, 1, 20}}).Load();
    }
    void TearDown() override {
        GameState::Reset();
        TableDataManager::Parse({});
    }

    // Bound before SetUp loads the tables, so the levels it reports must follow tables loaded
    // later.
    const WorldReach& reach = WorldReach::Instance();
};

}  // namespace

TEST_F(WorldReachTest, TheTapAndLaserStopAtTheLastLevelAPlayerCouldPay) {
    for (const auto& [name, top, price] : {std::tuple{"click", reach.ClickLevel(), &World::ClickPowerCost},
                                           std::tuple{"laser", reach.LaserLevel(), &World::LaserPowerCost}}) {
        EXPECT_LT(price(top), TOP64) << name;
        EXPECT_EQ(price(top + 1), TOP64) << name;
    }
}

TEST_F(WorldReachTest, BallPowerStopsAtThePriceTheValueOrTheLevelCap) {
    const int32_t priced = reach.PowerLevel(1001);
    EXPECT_LT(World::BallPowerCost(1001, priced), TOP64);
    EXPECT_EQ(World::BallPowerCost(1001, priced + 1), TOP64);
    // 1 + (level - 1) × 1,000,000 holds in 32 bits up to level 2148.
    EXPECT_EQ(reach.PowerLevel(1002), 2148);
    // The next level is still payable, so it is the value that stops this ball: 1 + 2148 ×
    // 1,000,000 = 2,148,000,001 is past 2,147,483,647.
    EXPECT_LT(World::BallPowerCost(1002, 2149), TOP64);
    EXPECT_EQ(reach.PowerLevel(1003), WorldReach::MAX_UPGRADE_LEVEL);
}

TEST_F(WorldReachTest, TheBallLimitFollowsTheTalentLevel) {
    for (const int32_t level : {0, 1, 7, 20}) {
        EXPECT_EQ(reach.BallLimit(level), 50 + 10 * level) << level;
    }
}

TEST_F(WorldReachTest, ASaveIsNotReadWithoutAReachToHoldItTo) {
    UpgradeReach::Use(nullptr);
    EXPECT_THROW(GameHelper::ReadProfileText(R"({"ClickLevel":2147483647})"), std::logic_error);
    // Put back before the second reading, which needs it, and so that later tests in the process
    // do not meet the null set above.
    UpgradeReach::Use(&reach);
    const auto reading = GameHelper::ReadProfileText(R"({"ClickLevel":2147483647})");
    ASSERT_TRUE(reading.record.has_value());
    // The save asks for the largest int32, and the reading lowers it to the reachable level
    // instead of refusing the record.
    EXPECT_EQ(reading.record->ClickLevel, reach.ClickLevel());
}
