/*
 * Checks how a talent's parameter and price grow with its level, and how BrickGreedy is derived
 * from the parameter of talent 1001. A test loads one talent row through TestTables and then asks
 * World, which answers from the loaded tables and, for BrickGreedy, from the level kept in the
 * profile. That state is shared by the whole process, so both fixtures reset GameState before a
 * test body runs.
 */
#include <gtest/gtest.h>

#include "ParamNames.h"
#include "core/GameData.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

namespace {

class TalentTest : public ::testing::Test {
  protected:
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }

    static void LoadTalent(TestTables::Talent talent) { TestTables().Talents({talent}).Load(); }
};

}  // namespace

TEST_F(TalentTest, MultipliedParameterDoublesPerLevel) {
    LoadTalent({1001, 1, 2, 100, 0, 2, 10});
    EXPECT_EQ(World::TalentParam(1001, 0), 100);
    EXPECT_EQ(World::TalentParam(1001, 1), 200);
    EXPECT_EQ(World::TalentParam(1001, 2), 400);
}

TEST_F(TalentTest, AddedParameterWinsOverTheMultiplier) {
    // Both kinds of growth are set, a step of 5 and a factor of 3, to show which one counts: level
    // 7 gives 100 + 35 = 135.
    LoadTalent({1001, 1, 2, 100, 5, 3, 10});
    for (int32_t level : {0, 1, 7}) {
        EXPECT_EQ(World::TalentParam(1001, level), 100 + 5 * level);
    }
}

TEST_F(TalentTest, CostDoublesAndRoundsHalvesToEven) {
    // The price is 3 × 2^(level - 1), so level 1 costs the plain 3 and level 0 half of it, which
    // is where rounding shows.
    LoadTalent({1001, 3, 2, 100, 0, 1, 10});
    EXPECT_EQ(World::TalentCost(1001, 1), 3);
    EXPECT_EQ(World::TalentCost(1001, 2), 6);
    EXPECT_EQ(World::TalentCost(1001, 3), 12);
    // 3 / 2 = 1.5 rounds to the even 2.
    EXPECT_EQ(World::TalentCost(1001, 0), 2);

    LoadTalent({1001, 5, 2, 100, 0, 1, 10});
    // 5 / 2 = 2.5 rounds to the even 2, not 3.
    EXPECT_EQ(World::TalentCost(1001, 0), 2);
}

TEST_F(TalentTest, ParameterBeyondInt32Saturates) {
    LoadTalent({1003, 1, 2, 100, 0, 10, 10});
    // 100 × 10^12 is far past 2,147,483,647, so the result stays at the top instead of wrapping.
    EXPECT_EQ(World::TalentParam(1003, 12), std::numeric_limits<int32_t>::max());
}

struct GreedyCase {
    int32_t param;
    int32_t greedy;
};

class BrickGreedyTest : public ::testing::TestWithParam<GreedyCase> {
  protected:
    void SetUp() override { GameState::Reset(); }
};

TEST_P(BrickGreedyTest, IsTheParameterOverAHundredTruncated) {
    // With a step of 0 and a factor of 1 the parameter is the same at any level, so the profile
    // needs no level here.
    TestTables().Talents({{1001, 1, 2, GetParam().param, 0, 1, 10}}).Load();
    EXPECT_EQ(World::BrickGreedy(), GetParam().greedy);
}

INSTANTIATE_TEST_SUITE_P(Params, BrickGreedyTest,
                         ::testing::Values(GreedyCase{100, 1}, GreedyCase{199, 1}, GreedyCase{250, 2},
                                           GreedyCase{99, 0}),
                         [](const auto& info) { return "Param" + NumberName(info.param.param); });

TEST_F(TalentTest, BrickGreedyReadsTheProfilesTalentLevel) {
    LoadTalent({1001, 1, 2, 100, 50, 1, 10});
    // 100 + 50 × 3 = 250, and 250 / 100 is cut to 2.
    GameData::TheProfile().SetTalentLevel(1001, 3);
    EXPECT_EQ(World::BrickGreedy(), 2);
}

TEST_F(TalentTest, MissingRowGivesZero) {
    LoadTalent({1001, 1, 2, 100, 0, 1, 10});
    EXPECT_EQ(World::TalentParam(1002, 1), 0);
    EXPECT_EQ(World::TalentCost(1002, 1), 0);
}
