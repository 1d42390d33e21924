/*
 * Checks how a broken brick leaves the field. The table breaks a brick in six ways while the
 * notification centre is switched off, which shows that the field takes the brick out itself and
 * does not rely on hearing its own message. The remaining tests fix the order and the roles:
 * listeners hear of a break while the brick is still in place, a break message sent by someone
 * else removes nothing, and changing the brick list directly during a hit stops a debug build.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/NotifyImpact.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/GameLoop.h"

namespace {

/// Records, for each brick break it hears, whether the brick was still on the field then.
class BreakWitness {
  public:
    // Subscribes with this object as the owner and keeps a reference to the field, so the field
    // must outlive the witness.
    explicit BreakWitness(const MonoWorld& field) : _field(field) {
        NotificationCenter::Instance().Subscribe(NotificationName::NotifyDestroyBrick, this,
                                                 [this](MonoBrick* brick) { Witness(brick); });
    }
    // Needed because the subscribed callback holds this pointer; left in place, a later break
    // would call into a destroyed object.
    ~BreakWitness() { NotificationCenter::Instance().Unsubscribe(this); }
    BreakWitness(const BreakWitness&) = delete;
    BreakWitness& operator=(const BreakWitness&) = delete;

    void Witness(const MonoBrick* brick) {
        const auto& bricks = _field.Bricks();
        // Looks the pointer up in the list before using it, so a brick that is no longer listed is
        // not dereferenced below.
        const bool listed = std::find(bricks.begin(), bricks.end(), brick) != bricks.end();
        StillInPlace.push_back(listed && !brick->Recycled());
    }

    // Gets one entry for each break heard, so its length tells how many there were.
    std::vector<bool> StillInPlace;

  private:
    const MonoWorld& _field;
};

struct BreakCase {
    std::string name;
    /// The kind of the ball on the field, which strike may use.
    int32_t ballEntry;
    /// Breaks the target (health 1, at cell 3,12) without reaching the keeper far away.
    std::function<void(MonoWorld&, MonoBrick& target, MonoBall& ball)> strike;
};

// Builds an impact at the brick's own position. A power of 10 is enough to break the target's 1
// health and far too little for the keeper's 1000. The ball is null for sources that have none,
// such as taps and lasers.
NotifyImpact HitOn(MonoBrick& brick, ImpactSource source, MonoBall* ball) {
    NotifyImpact notify;
    notify.Source = source;
    notify.Target = ImpactTarget::Brick;
    notify.Brick = &brick;
    notify.Ball = ball;
    notify.Power = 10;
    notify.Point = brick.gameObject()->Position().XY();
    return notify;
}

}  // namespace

class FieldBreakTest : public BattleFixture, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FieldBreakTest, ABrokenBrickLeavesTheFieldWithTheBusOff) {
    BuildEmpty();
    MonoBrick* target = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    MonoBrick* keeper = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    // Placing bricks does not count them, so the two iron bricks are entered here for the count to
    // fall from.
    World::IronBrickCount() = 2;
    MonoBall* ball = PlaceBall(GetParam().ballEntry, {0.0f, -6.0f}, {1.0f, 1.0f});
    // Explode is handed the ball and a point but no power, so the ball needs a power of its own.
    ball->Power(10);
    ball->Prime(2);

    // With the centre off, a removal that depended on a posted message would not happen and the
    // checks below would fail.
    NotificationCenter::Instance().Enabled(false);
    GetParam().strike(*field, *target, *ball);
    // The centre is shared by all tests in the process, so it has to be on again before this one
    // ends.
    NotificationCenter::Instance().Enabled(true);

    EXPECT_TRUE(target->Recycled());
    EXPECT_EQ(field->Bricks(), std::vector<MonoBrick*>{keeper});
    // From 2 to 1: the break is counted once, and the keeper is not counted at all.
    EXPECT_EQ(World::IronBrickCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hurts, FieldBreakTest,
    ::testing::Values(BreakCase{"BallImpact", World::NORMAL_BALL_ENTRY,
                                [](MonoWorld& field, MonoBrick& target, MonoBall& ball) {
                                    field.Impact(HitOn(target, ImpactSource::Ball, &ball));
                                }},
                      BreakCase{"Tap", World::NORMAL_BALL_ENTRY,
                                [](MonoWorld& field, MonoBrick& target, MonoBall&) {
                                    field.Impact(HitOn(target, ImpactSource::Click, nullptr));
                                }},
                      BreakCase{"Laser", World::NORMAL_BALL_ENTRY,
                                [](MonoWorld& field, MonoBrick& target, MonoBall&) {
                                    field.Impact(HitOn(target, ImpactSource::Laser, nullptr));
                                }},
                      BreakCase{"Explosion", World::EXPLODE_BALL_ENTRY,
                                [](MonoWorld& field, MonoBrick& target, MonoBall& ball) {
                                    GameData::EnhanceExplosion() = 1;
                                    field.Explode(&ball, target.gameObject()->Position().XY());
                                }},
                      BreakCase{"Conduction", World::LIGHTNING_BALL_ENTRY,
                                [](MonoWorld& field, MonoBrick& target, MonoBall& ball) {
                                    // The conduction lands before the hit itself and reaches every brick; the
                                    // keeper outlives it.
                                    GameData::Conduction() = 100;
                                    // The conduction has already broken the target when the hit
                                    // itself is resolved, so this case also checks that one brick
                                    // is not taken off or counted twice.
                                    field.Impact(HitOn(target, ImpactSource::Ball, &ball));
                                }},
                      BreakCase{"DamageOverTime", World::NORMAL_BALL_ENTRY,
                                [](MonoWorld&, MonoBrick& target, MonoBall&) {
                                    GameData::Dot() = 1;
                                    target.Dot(true);
                                    // The field's once-a-second step comes on the 51st tick of
                                    // 0.02 s, so 50 ticks would be too few for the damage to land.
                                    for (int32_t i = 0; i < 51; ++i) {
                                        GameLoop::Tick();
                                    }
                                }}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

using FieldBreakOrderTest = BattleFixture;

TEST_F(FieldBreakOrderTest, AListenerToABreakMidImpactSeesTheBrickStillInPlace) {
    BuildEmpty();
    MonoBrick* target = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    // Created after the field is set up, so the only break it can hear is that of the impact
    // below.
    const BreakWitness witness(*field);

    field->Impact(HitOn(*target, ImpactSource::Click, nullptr));

    // One entry that is true: the break was announced once, before the brick was recycled or left
    // the list. The two checks after it show that the removal was done by the time Impact
    // returned.
    EXPECT_EQ(witness.StillInPlace, std::vector<bool>{true});
    EXPECT_TRUE(target->Recycled());
    EXPECT_EQ(field->BrickCount(), 1);
}

TEST_F(FieldBreakOrderTest, ABreakPostedByAnotherHandTakesNothingOffTheField) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 50);
    World::IronBrickCount() = 1;

    // The message names a brick with all its 50 health. It reports a break and does not order one,
    // so the field must leave the brick and the iron count alone.
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBrick, brick);

    EXPECT_FALSE(brick->Recycled());
    EXPECT_EQ(field->BrickCount(), 1);
    EXPECT_EQ(World::IronBrickCount(), 1);
}

TEST_F(FieldBreakOrderTest, ChangingTheBrickListOutsideTheQueueWhileAHitIsResolvedIsRefused) {
    BuildEmpty();
    MonoBrick* target = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    // A listener to the break that clears the bricks itself, mid-hit, instead of asking the queue.
    int32_t owner = 0;
    // The address of a local variable serves as the owner key, which is all that Unsubscribe needs
    // to find this callback later.
    NotificationCenter::Instance().Subscribe(NotificationName::NotifyDestroyBrick, &owner,
                                             [this] { field->DespawnAllBrick(); });
    // In a debug build the statement runs in a child process that must die with this text, so the
    // field here stays untouched. With NDEBUG defined it simply runs in this process and no death
    // is expected.
    EXPECT_DEBUG_DEATH(field->Impact(HitOn(*target, ImpactSource::Click, nullptr)), "only through Request");
    // The callback captures the fixture, so it has to go before the test object does.
    NotificationCenter::Instance().Unsubscribe(&owner);
}
