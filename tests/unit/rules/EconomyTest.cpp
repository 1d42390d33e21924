/*
 * Pins the prices and strengths of balls, taps and the laser as World computes them from the
 * loaded tables and the profile. The Cost and Value calls take a level as an argument, while calls
 * such as BallPower read the levels from the profile and apply talents on top. The fixture loads
 * two ball kinds with neutral talents first, and a test that needs other numbers loads its own
 * tables afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParamNames.h"
#include "core/GameData.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

namespace {

class EconomyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        TestTables::Ball normal;
        normal.Entry = 1001;
        normal.CreateCost = 100;
        normal.CreateCostMul = 1.5f;
        normal.Power = 10;
        normal.PowerAdd = 3;
        normal.PowerCost = 50;
        normal.PowerCostMul = 2.0f;
        normal.Prime = 4;
        normal.PrimeAdd = 2;
        normal.PrimeCost = 70;
        normal.PrimeCostMul = 3.0f;
        normal.Speed = 6;
        TestTables::Ball fast = normal;
        fast.Entry = 1002;
        fast.PrimeSpeed = true;
        fast.Prime = 5;
        fast.PrimeAdd = 1;
        TestTables().Balls({normal, fast}).Talents(TestTables::NeutralTalents()).Load();
    }
    void TearDown() override { GameState::Reset(); }
};

}  // namespace

// The second argument is the exponent: 100 * 1.5^3 = 337.5, floored to 337.
TEST_F(EconomyTest, BallCostGrowsByTheMultiplierAndRoundsDown) {
    EXPECT_EQ(World::BallCost(1001, 0), 100);
    EXPECT_EQ(World::BallCost(1001, 1), 150);
    EXPECT_EQ(World::BallCost(1001, 2), 225);
    EXPECT_EQ(World::BallCost(1001, 3), 337);
}

// The exponent is level - 2, so the first upgrade, at level 2, has a factor of 1. Prime at level 4
// costs 70 * 3^2 = 630.
TEST_F(EconomyTest, FirstUpgradesCostExactlyTheBasePrice) {
    EXPECT_EQ(World::BallPowerCost(1001, 2), 50);
    EXPECT_EQ(World::BallPowerCost(1001, 3), 100);
    EXPECT_EQ(World::BallPrimeCost(1001, 2), 70);
    EXPECT_EQ(World::BallPrimeCost(1001, 4), 630);
    // Below level 2 the exponent is negative: 50 / 2.
    EXPECT_EQ(World::BallPowerCost(1001, 1), 25);
}

struct PriceCase {
    int32_t level;
    int64_t click;
    int64_t laser;
};

class TapAndLaserPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(TapAndLaserPriceTest, FollowsTheSinglePrecisionFormula) {
    const PriceCase& c = GetParam();
    EXPECT_EQ(World::ClickPowerCost(c.level), c.click);
    EXPECT_EQ(World::LaserPowerCost(c.level), c.laser);
}

// Level 4 of the laser: 1.8f is a little below 1.8, so 100000 * 1.8f^2 is 323999.97 and floors down.
INSTANTIATE_TEST_SUITE_P(Levels, TapAndLaserPriceTest,
                         ::testing::Values(PriceCase{1, 18, 55555}, PriceCase{2, 20, 100000},
                                           PriceCase{3, 22, 180000}, PriceCase{4, 24, 323999}),
                         [](const auto& info) { return "Level" + NumberName(info.param.level); });

TEST_F(EconomyTest, PricesAboveTwoToTheTwentyFourAreSinglePrecisionMultiples) {
    // 1.8^40 * 100000 is far above 2^24; the result is what the float product holds.
    float expected = std::floor(std::pow(1.8f, 40.0f) * 100000.0f);
    EXPECT_EQ(World::LaserPowerCost(42), static_cast<int64_t>(expected));
    // A float keeps 24 significant bits, and this price of about 1.6e15 lies between 2^50 and
    // 2^51, so it must be a multiple of 2^27 and hence of 1024.
    EXPECT_EQ(World::LaserPowerCost(42) % 1024, 0);
}

TEST_F(EconomyTest, PriceBeyondInt64SaturatesInsteadOfWrapping) {
    // The price would be about 2^184, beyond int64_t and beyond float as well. It has to be capped
    // before the conversion, since casting an out-of-range float to an integer is undefined.
    EXPECT_EQ(World::LaserPowerCost(200), std::numeric_limits<int64_t>::max());
}

// Growth is linear from level 1: power at level 3 is 10 + 3 * (3 - 1) = 16. Tap and laser power
// equal their level.
TEST_F(EconomyTest, ValuesGrowByTheirStep) {
    EXPECT_EQ(World::BallPowerValue(1001, 1), 10);
    EXPECT_EQ(World::BallPowerValue(1001, 2), 13);
    EXPECT_EQ(World::BallPowerValue(1001, 3), 16);
    EXPECT_EQ(World::BallPrimeValue(1001, 1), 4);
    EXPECT_EQ(World::BallPrimeValue(1001, 3), 8);
    EXPECT_EQ(World::ClickPowerValue(7), 7);
    EXPECT_EQ(World::LaserPowerValue(7), 7);
}

TEST_F(EconomyTest, NeutralTalentsLeaveTheUpgradeValues) {
    Profile& profile = GameData::TheProfile();
    profile.Launchers.at(1001).Power = 3;
    profile.Launchers.at(1001).Prime = 2;
    profile.ClickLevel = 5;
    profile.LaserLevel = 4;
    EXPECT_EQ(World::BallPower(1001), World::BallPowerValue(1001, 3));
    EXPECT_EQ(World::BallPrime(1001), 6);
    EXPECT_EQ(World::ClickPower(), 5);
    EXPECT_EQ(World::LaserPower(), 4);
    EXPECT_EQ(World::BallMaxCount(), 20);
}

TEST_F(EconomyTest, SpeedFollowsPrimeOnlyWhenTheKindSaysSo) {
    Profile& profile = GameData::TheProfile();
    profile.Launchers.at(1001).Prime = 3;
    profile.Launchers.at(1002).Prime = 3;
    // Prime level 3 gives the first kind 4 + 2 * 2 = 8, yet its speed stays at the table's 6; the
    // second kind, with PrimeSpeed set, gets 5 + 1 * 2 = 7.
    EXPECT_FLOAT_EQ(World::BallSpeed(1001), 6.0f);
    EXPECT_FLOAT_EQ(World::BallSpeed(1002), 7.0f);
}

TEST_F(EconomyTest, TalentsMultiplyPowerSpeedAndBallCount) {
    std::vector<TestTables::Talent> talents = TestTables::NeutralTalents();
    talents[1] = {1002, 1, 2, 2, 0, 1, 10};   // speed x2
    talents[2] = {1003, 1, 2, 1, 0, 3, 10};   // power x3 per level
    talents[3] = {1004, 1, 2, 20, 5, 0, 10};  // 20 + 5 per level
    TestTables::Ball normal;
    normal.Power = 10;
    normal.PowerAdd = 3;
    normal.Speed = 6;
    TestTables().Balls({normal}).Talents(talents).Load();

    Profile& profile = GameData::TheProfile();
    profile.SetTalentLevel(1003, 2);
    profile.SetTalentLevel(1004, 3);
    profile.ClickLevel = 2;
    profile.LaserLevel = 3;
    // Talent 1003 at level 2 gives 3^2 = 9, applied to ball, tap and laser power alike: 10 * 9, 2
    // * 9 and 3 * 9. Talent 1004 at level 3 gives 20 + 5 * 3 = 35.
    EXPECT_EQ(World::BallPower(1001), 90);
    EXPECT_FLOAT_EQ(World::BallSpeed(1001), 12.0f);
    EXPECT_EQ(World::ClickPower(), 18);
    EXPECT_EQ(World::LaserPower(), 27);
    EXPECT_EQ(World::BallMaxCount(), 35);
}

// The fixture loads only 1001 and 1002, so a lookup of 1006 must yield zeros rather than fail.
TEST_F(EconomyTest, AKindWithoutARowIsPricedAndValuedAtZero) {
    EXPECT_EQ(World::BallCost(1006, 0), 0);
    EXPECT_EQ(World::BallPowerValue(1006, 1), 0);
    EXPECT_FLOAT_EQ(World::BallSpeed(1006), 0.0f);
}
