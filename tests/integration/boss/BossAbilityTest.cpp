/*
 * Checks the freeze, wind, limit and cure abilities of bosses on a built field, and that their
 * messages do nothing when no boss is there. Some tests call the field's ability method directly
 * to see its effect alone; others advance ticks, so that the boss's cooldowns fire it, and count
 * the messages with a recorder on the bus. A field has to be built before a fight starts on it.
 * Expected times are worked out in ticks, fifty to the second.
 */
#include <cstdint>
#include <map>
#include <vector>

#include "battle/Ability.h"
#include "battle/MonoShard.h"
#include "core/NotificationName.h"
#include "integration/boss/BossFixture.h"
#include "unit/rules/BusRecorder.h"

namespace {

constexpr int32_t FREEZE_BOSS = 1004;
constexpr int32_t WIND_BOSS = 1006;
constexpr int32_t LIMIT_FREEZE_BOSS = 1010;  // cure, limit and freeze

class BossAbilityTest : public BossFixture {};

struct FreezeCase {
    const char* name;
    std::vector<int32_t> kinds;  ///< balls in the order they come on the field
    // The entry of the one kind that must end up frozen; balls of other kinds must not be.
    int32_t frozen;
};

class FreezeTest : public BossFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, TheMostNumerousKindFreezesAndATieGoesToTheKindMetFirst) {
    BuildEmpty();
    ASSERT_NE(Fight(FREEZE_BOSS), nullptr);
    // Balls stand one unit apart from x = -4, so the five of the longest list end at x = 0 without
    // overlapping at the start.
    float x = -4.0f;
    for (int32_t kind : GetParam().kinds) {
        PlaceBall(kind, {x, -5.0f}, {0.0f, 1.0f});
        x += 1.0f;
    }
    field->Freeze();
    for (MonoBall* ball : field->Balls()) {
        // Compares both ways: a ball of the expected kind left moving fails just as a frozen ball
        // of another kind does.
        EXPECT_EQ(ball->Frozen(), ball->Entry() == GetParam().frozen) << "ball of kind " << ball->Entry();
    }
}

// The ties rule out other ways of choosing. In TieFirstMet the higher entry wins, so it is not the
// lowest number. In TieOtherOrder 1003 reaches two balls first, at the third place, yet 1001
// freezes because it was seen first.
INSTANTIATE_TEST_SUITE_P(BallLists, FreezeTest,
                         ::testing::Values(FreezeCase{"Majority", {1002, 1002, 1001, 1001, 1001}, 1001},
                                           FreezeCase{"TieFirstMet", {1003, 1001, 1003, 1001}, 1003},
                                           FreezeCase{"TieOtherOrder", {1001, 1003, 1003, 1001}, 1001},
                                           FreezeCase{"OneKind", {1005}, 1005}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BossAbilityTest, FreezeFiresOnItsCooldownAndATapThawsTheBall) {
    BuildEmpty();
    ASSERT_NE(Fight(FREEZE_BOSS), nullptr);
    MonoBall* ball = PlaceBall(1001, {-3.0f, -5.0f}, {0.0f, 1.0f});
    BusRecorder freezes({NotificationName::NotifyAbilityFreeze});

    // Stops one tick short of the cooldown, so the single tick that follows pins the firing to its
    // exact tick.
    Tick(TicksOf(Ability::FREEZE_CD) - 1);
    EXPECT_EQ(freezes.Received.size(), 0u);
    EXPECT_FALSE(ball->Frozen());
    Tick();
    EXPECT_EQ(freezes.Received.size(), 1u);
    ASSERT_TRUE(ball->Frozen());

    // The frozen ball stays where it is, so the tap finds it there.
    const Vector2 where = PositionOf(ball);
    Tick(5);
    EXPECT_EQ(PositionOf(ball), where);
    Tap(where);
    EXPECT_FALSE(ball->Frozen());
}

TEST_F(BossAbilityTest, NoBallsNoFreeze) {
    BuildEmpty();
    ASSERT_NE(Fight(FREEZE_BOSS), nullptr);
    // With no ball there is no most numerous kind to pick, and the call has to cope with that.
    field->Freeze();
    EXPECT_TRUE(field->Balls().empty());
}

TEST_F(BossAbilityTest, WindBlowsForFiveSecondsOfTicksEveryFifteenSeconds) {
    BuildEmpty();
    MonoBoss* boss = Fight(WIND_BOSS);
    ASSERT_NE(boss, nullptr);
    BusRecorder winds({NotificationName::NotifyAbilityWind});

    Tick(TicksOf(Ability::WIND_CD) - 1);
    EXPECT_EQ(winds.Received.size(), 0u);
    Tick();
    EXPECT_EQ(winds.Received.size(), 1u);
    Tick(248);
    // One message a tick: the firing tick and 248 more make 249, one short of the full 250, so
    // some duration must be left.
    EXPECT_EQ(winds.Received.size(), 249u);
    EXPECT_GT(boss->WindDuration(), 0.0f);
    // The first of these ticks brings the 250th message; the other 50 show that the wind has
    // really stopped.
    Tick(51);
    // Every tick of its five seconds, the firing tick included.
    EXPECT_EQ(winds.Received.size(), 250u);
    EXPECT_EQ(boss->WindDuration(), 0.0f);

    // The next gust comes fifteen seconds after the first.
    Tick(TicksOf(Ability::WIND_CD) - 300);
    // Counted from the firing tick, 1 + 248 + 51 + 450 = 750 ticks have passed, a whole cooldown,
    // so the very next tick starts the new gust.
    EXPECT_EQ(winds.Received.size(), 250u);
    Tick();
    EXPECT_EQ(winds.Received.size(), 251u);
}

TEST_F(BossAbilityTest, WindPushesBallsNearTheBossAwayFromItAndLeavesFarOnesAlone) {
    BuildEmpty();
    ASSERT_NE(Fight(WIND_BOSS), nullptr);
    MonoBall* nearBall = PlaceBall(1001, {2.0f, 0.0f}, {0.0f, 1.0f});
    MonoBall* farBall = PlaceBall(1001, {-4.5f, -6.5f}, {0.0f, 1.0f});
    // Lets the balls move for one tick first, so the velocities noted are those of normal flight
    // and any change after them comes from the wind.
    Tick();
    const Vector2 nearBefore = VelocityOf(nearBall);
    const Vector2 farBefore = VelocityOf(farBall);

    field->Wind();
    // The push is a force, so it is given a tick to act before the velocities are read again.
    Tick();

    // The force points along +x, away from the boss; the far ball's heading is untouched.
    EXPECT_GT(VelocityOf(nearBall).x, nearBefore.x + 1.0f);
    EXPECT_FLOAT_EQ(VelocityOf(farBall).x, farBefore.x);
    EXPECT_FLOAT_EQ(VelocityOf(farBall).y, farBefore.y);
}

TEST_F(BossAbilityTest, WindBlowsAwayTheShardsWithinItsReach) {
    BuildEmpty();
    ASSERT_NE(Fight(WIND_BOSS), nullptr);
    const Prefab* shard = Prefabs::Find("Shard");
    ASSERT_NE(shard, nullptr);
    GameObject* inside = ObjectPool::Spawn(*shard, field->gameObject());
    inside->Position({0.0f, 3.5f, 0.0f});
    inside->GetComponent<MonoShard>()->Init(3.0f, 10);
    GameObject* outside = ObjectPool::Spawn(*shard, field->gameObject());
    outside->Position({-4.5f, -7.0f, 0.0f});
    outside->GetComponent<MonoShard>()->Init(3.0f, 10);

    field->Wind();

    // Checked with no tick in between: the shard has to be back in its pool by the time Wind
    // returns.
    EXPECT_FALSE(ObjectPool::IsSpawned(inside));
    EXPECT_TRUE(ObjectPool::IsSpawned(outside));
}

TEST_F(BossAbilityTest, AbilityMessagesWithoutABossDoNothing) {
    Build();
    // A full level is built so that a shield raised without a boss would show as a change in the
    // brick count.
    const int32_t bricks = field->BrickCount();
    NotificationCenter::Instance().Post(NotificationName::NotifyAbilityShield);
    NotificationCenter::Instance().Post(NotificationName::NotifyAbilityWind);
    EXPECT_EQ(field->BrickCount(), bricks);
    EXPECT_EQ(field->Boss(), nullptr);
}

TEST_F(BossAbilityTest, AFreezeDueOnTheTickTheLimitEndsTheFightFreezesNothingOnTheRebuiltLevel) {
    // The limit is a whole number of freeze cooldowns, so both run out on the same tick, the
    // limit first.
    ASSERT_EQ(TicksOf(Ability::LIMIT_CD), 18 * TicksOf(Ability::FREEZE_CD));
    BuildEmpty();
    ASSERT_NE(Fight(LIMIT_FREEZE_BOSS), nullptr);
    MonoBall* ball = PlaceBall(1001, {-3.0f, -5.0f}, {0.0f, 1.0f});
    BusRecorder freezes({NotificationName::NotifyAbilityFreeze});

    // The argument only bounds the wait; the fight should end after 180 s, or 9000 ticks, well
    // below it.
    const int32_t ticks = TicksUntilFightEnds(20'000);

    EXPECT_EQ(ticks, TicksOf(Ability::LIMIT_CD));
    EXPECT_EQ(field->Boss(), nullptr);
    EXPECT_FALSE(field->Bricks().empty());
    // The eighteenth message is still posted on the limit's own tick. It is its effect that must
    // be missing, which the ball's state shows.
    EXPECT_EQ(freezes.Received.size(), 18u);
    EXPECT_FALSE(ball->Frozen());
}

TEST_F(BossAbilityTest, WhatEachAbilityDidStaysCountedAfterItsBossIsGone) {
    BuildEmpty();
    ASSERT_NE(Fight(LIMIT_FREEZE_BOSS), nullptr);
    PlaceBall(1001, {-3.0f, -5.0f}, {0.0f, 1.0f});
    TicksUntilFightEnds(20'000);
    ASSERT_EQ(field->Boss(), nullptr);

    // The cure and the freeze come every 10 s of the limit's 180; the cure of the limit's own
    // tick comes before it and counts, the freeze after it finds the fight over and does not.
    std::map<int32_t, int32_t> fired;
    // Read after the boss is gone, so the field has to keep this list beyond the fight.
    for (const Ability& ability : field->LastBossAbilities()) {
        fired[ability.Entry] = ability.Fired;
    }
    // Comparing whole maps also fails if an ability beyond these three turns up. Freeze counts 17
    // although 18 messages are posted, because Fired leaves out the one that found no fight.
    EXPECT_EQ(fired,
              (std::map<int32_t, int32_t>{{Ability::Cure, 18}, {Ability::Limit, 1}, {Ability::Freeze, 17}}));
}

TEST_F(BossAbilityTest, AFreezeMessageWithoutABossFreezesNoBall) {
    Build();
    // A ball is there to be frozen, so only the missing boss can be the reason that it keeps
    // moving.
    MonoBall* ball = PlaceBall(1001, {-3.0f, -5.0f}, {0.0f, 1.0f});
    NotificationCenter::Instance().Post(NotificationName::NotifyAbilityFreeze);
    EXPECT_FALSE(ball->Frozen());
}

}  // namespace
