/*
 * Exercises what balls, shards and blasts do to bricks, mostly on a field built empty so that the
 * expected damage can be worked out by hand. A test places bricks and balls, sets power and
 * settings, then posts an impact, calls the field directly, or runs ticks until a contact happens.
 * Results are read back as brick health, profile counters, coins and the number of live pooled
 * objects. Settings sit in shared global state and must be set before the impact they should
 * affect. Placement order matters too, because the damage walks follow the field's brick list, and
 * breaking a brick changes which one is struck next.
 */
#include <cmath>
#include <vector>

#include "BattleFixture.h"
#include "battle/Impact.h"
#include "battle/MonoExplode.h"
#include "battle/MonoShard.h"
#include "battle/NotifyImpact.h"
#include "core/CounterKey.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/GameLoop.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {

// The cross product of two unit vectors is the sine of the angle between them, so the first test
// accepts about 0.06 degrees of error. It is also near zero for opposite directions, which the
// positive dot product rules out.
bool Parallel(Vector2 a, Vector2 b) {
    const Vector2 u = a.Normalized();
    const Vector2 v = b.Normalized();
    return std::fabs(u.x * v.y - u.y * v.x) < 1e-3f && u.x * v.x + u.y * v.y > 0.0f;
}

}  // namespace

class BallEffectTest : public BattleFixture {
  protected:
    // Looks through the direct children of the field's object, so a shard spawned under another
    // parent would be missed. Inactive children are skipped because a shard handed back to the
    // pool must not count as live. The pointers are borrowed, not owned.
    std::vector<MonoShard*> LiveShards() const {
        std::vector<MonoShard*> shards;
        for (const auto& child : field->gameObject()->Children()) {
            auto* shard = child->GetComponent<MonoShard>();
            if (shard != nullptr && child->ActiveSelf()) {
                shards.push_back(shard);
            }
        }
        return shards;
    }

    int32_t LiveCount(const Prefab* prefab) const { return ObjectPool::LiveCount(*prefab); }

    // Spawns under the field's object, which is where LiveShards searches.
    MonoShard* PlaceShard(Vector2 position, float speed, int32_t power) {
        GameObject* object = ObjectPool::Spawn(*field->ShardTemplate, field->gameObject());
        object->Position(Vector3(position));
        auto* shard = object->GetComponent<MonoShard>();
        shard->Init(speed, power);
        return shard;
    }

    /// A hit of that ball on the brick, through the controller's routing.
    void BallHit(MonoBall* ball, MonoBrick* brick) {
        // The power is copied from the ball here, so a test must set it before calling. The
        // contact point is the brick's centre, so a blast from this hit is measured from there
        // rather than from the brick's edge.
        NotifyImpact notify;
        notify.Source = ImpactSource::Ball;
        notify.Target = ImpactTarget::Brick;
        notify.Brick = brick;
        notify.Ball = ball;
        notify.Power = ball->Power();
        notify.Point = PositionOf(brick);
        NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    }
};

TEST_F(BallEffectTest, AnExplodeBallSplashesTheBricksAroundItsHit) {
    BuildEmpty();
    MonoBrick* left = PlaceBrick(2, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* right = PlaceBrick(4, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* far = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    const Vector2 cell = CellCentre(3, 12);
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {cell.x, cell.y - 3.0f}, {0.0f, 1.0f});
    ball->Power(100);
    // A prime of 5 gives the radius 5 × 0.256 = 1.28, enough to reach the side bricks, whose
    // centres are 0.64 from the middle one.
    ball->Prime(5);
    // Flies the ball until the brick turns it back. The limit of 60 ticks makes a ball that misses
    // fail the checks below instead of looping forever.
    for (int32_t i = 0; i < 60 && VelocityOf(ball).y > 0.0f; ++i) {
        Tick();
    }
    // The direct hit, then a splash of 100 × 25 / 100 on every brick within 1.28 of the contact.
    EXPECT_EQ(hit->Health(), 875);
    EXPECT_EQ(left->Health(), 975);
    EXPECT_EQ(right->Health(), 975);
    EXPECT_EQ(far->Health(), 1000);
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), 1);
    // The counter sums direct and splash damage: 100 for the hit plus 25 on each of the three
    // bricks in range, the struck one included.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::EXPLODE_BALL_DAMAGE), 175);
}

TEST_F(BallEffectTest, WithNothingShownAHitStillDealsItsBlastButMakesNoSparkBlastOrFlash) {
    BuildEmpty();
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* beside = PlaceBrick(4, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(100);
    ball->Prime(5);
    GameLoop::Shown(false);
    BallHit(ball, hit);
    field->TapFx(hit, 10);
    // The counts are taken while nothing is shown, so they reflect what the hidden hit itself
    // created.
    const int32_t sparks = LiveCount(field->SparkSystemTemplate);
    const int32_t blasts = LiveCount(field->ExplodeTemplate);
    // Switched back before the checks, since a failing ASSERT returns from the test and would skip
    // this line.
    GameLoop::Shown(true);
    EXPECT_EQ(hit->Health(), 875);
    EXPECT_EQ(beside->Health(), 975);
    EXPECT_EQ(sparks, 0);
    EXPECT_EQ(blasts, 0);
    // LiveCount dereferences the prefab pointer, so a null template has to stop the test here.
    ASSERT_NE(field->FlashTemplate, nullptr);
    EXPECT_EQ(LiveCount(field->FlashTemplate), 0);
}

// Calls Explode directly, so there is no direct hit and even the centre brick loses just the
// splash.
TEST_F(BallEffectTest, TheBlastRadiusFollowsThePrime) {
    BuildEmpty();
    MonoBrick* centre = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* above = PlaceBrick(3, 11, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* side = PlaceBrick(4, 12, World::IRON_BRICK_ENTRY, 100);
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Prime(2);
    ball->Power(10);
    // Radius 0.512 around the centre reaches the brick above (0.32 away) but not the side one
    // (0.64 away); the splash is 10 × 25 / 100, truncated to 2.
    field->Explode(ball, CellCentre(3, 12));
    EXPECT_EQ(centre->Health(), 98);
    EXPECT_EQ(above->Health(), 98);
    EXPECT_EQ(side->Health(), 100);
}

TEST_F(BallEffectTest, AnExplodeHitOnAnImmuneGoldBrickStillExplodes) {
    BuildEmpty();
    MonoBrick* gold = PlaceBrick(3, 12, World::GOLD_BRICK_ENTRY, 100);
    MonoBrick* iron = PlaceBrick(3, 11, World::IRON_BRICK_ENTRY, 100);
    // The gold brick is immune while iron bricks are counted as remaining, so the count is set by
    // hand to match the one placed.
    World::IronBrickCount() = 1;
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Prime(2);
    ball->Power(10);
    BallHit(ball, gold);
    EXPECT_EQ(gold->Health(), 100);
    // The splash is 10 × 25 / 100, truncated to 2, and it reaches the iron brick 0.32 away
    // although the struck gold brick took nothing.
    EXPECT_EQ(iron->Health(), 98);
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), 1);
    // The hit took no health from the brick, so there is a blast but no spark.
    EXPECT_EQ(LiveCount(field->SparkSystemTemplate), 0);
}

TEST_F(BallEffectTest, ASniperBounceAimsAtTheNearestBrickEvenAnImmuneGoldOne) {
    BuildEmpty();
    const MonoBrick* near = PlaceBrick(0, 19, World::GOLD_BRICK_ENTRY, 100);
    PlaceBrick(7, 0, World::IRON_BRICK_ENTRY, 100);
    World::IronBrickCount() = 1;
    MonoBall* ball = PlaceBall(World::SNIPER_BALL_ENTRY, {-3.0f, -7.0f}, {-1.0f, 0.0f});
    // Stops on the tick in which the wall turns the ball, so the heading is checked fresh from the
    // bounce, before the ball can reach a brick and be turned again.
    for (int32_t i = 0; i < 60 && VelocityOf(ball).x < 0.0f; ++i) {
        Tick();
    }
    EXPECT_TRUE(Parallel(VelocityOf(ball), PositionOf(near) - PositionOf(ball)));
    // Aiming changes the direction and must leave the speed as it was.
    EXPECT_NEAR(VelocityOf(ball).Magnitude(), ball->Speed(), 1e-3f);
}

TEST_F(BallEffectTest, ADivideBounceThrowsPrimeShardsOfHalfThePower) {
    BuildEmpty();
    PlaceBrick(7, 0, World::IRON_BRICK_ENTRY, 100);
    MonoBall* ball = PlaceBall(World::DIVIDE_BALL_ENTRY, {-3.0f, -7.0f}, {-1.0f, 0.0f});
    ball->Prime(3);
    ball->Power(7);
    // Stops on the first tick that has shards, so their number and speed are read before a later
    // bounce could change them.
    for (int32_t i = 0; i < 60 && LiveShards().empty(); ++i) {
        Tick();
    }
    const std::vector<MonoShard*> shards = LiveShards();
    ASSERT_EQ(shards.size(), 3u);
    for (const MonoShard* shard : shards) {
        // Half of 7 in whole numbers is 3; the remainder is dropped.
        EXPECT_EQ(shard->Power(), 3);
        EXPECT_FLOAT_EQ(shard->Speed(), ball->Speed());
        EXPECT_NEAR(shard->PhysicsBody->Velocity().Magnitude(), ball->Speed(), 1e-3f);
    }
}

TEST_F(BallEffectTest, ShardsHomeOnTheBinFromTheirNinthWallBounce) {
    BuildEmpty();
    MonoShard* shard = PlaceShard({1.0f, 1.0f}, 9.0f, 1);
    int32_t count = 0;
    // The limit of 5000 ticks is 100 s of game time at 0.02 s a tick, and the loop ends early once
    // twelve bounces are seen.
    for (int32_t tick = 0; tick < 5000 && count < 12; ++tick) {
        Tick();
        // The heading is examined just on ticks in which the bounce count changed, as that is when
        // it is chosen.
        if (shard->Count() == count) {
            continue;
        }
        count = shard->Count();
        // With no bricks the homing point is the origin.
        const Vector2 home = World::RecycleBin().XY() - PositionOf(shard);
        const bool homing = Parallel(shard->PhysicsBody->Velocity(), home);
        // Earlier bounces are not checked for the opposite, since an ordinary rebound may point at
        // the bin by chance.
        if (count >= 9) {
            EXPECT_TRUE(homing) << "bounce " << count;
        }
    }
    // Without this, a shard that stopped bouncing too soon would pass with the homing check never
    // reached.
    EXPECT_GE(count, 12);
}

TEST_F(BallEffectTest, AnOldShardMultipliesOnAWallOncePerThreeSeconds) {
    BuildEmpty();
    GameData::EndlessShard() = 3;
    MonoShard* shard = PlaceShard({4.5f, 0.0f}, 12.0f, 5);
    shard->PhysicsBody->Velocity({12.0f, 0.0f});
    // Puts the shard past the 3 s wait, so its first wall bounce is allowed to multiply it.
    shard->Timer(3.5f);
    for (int32_t i = 0; i < 20 && shard->Count() == 0; ++i) {
        Tick();
    }
    ASSERT_EQ(shard->Count(), 1);
    std::vector<MonoShard*> shards = LiveShards();
    // The three live shards include the old one, so the bounce added two.
    ASSERT_EQ(shards.size(), 3u);
    // Multiplying restarts the timer; left alone it would still read above 3.5.
    EXPECT_LT(shard->Timer(), 0.5f);
    for (const MonoShard* born : shards) {
        EXPECT_EQ(born->Power(), 5);
        EXPECT_FLOAT_EQ(born->Speed(), 12.0f);
    }
    // The next bounces of the same shard within 3 s add none.
    const int32_t limit = shard->Count() + 1;
    // At most 140 ticks, or 2.8 s, pass here, so the next bounce falls inside the 3 s wait that
    // began with the multiplication.
    for (int32_t i = 0; i < 140 && shard->Count() < limit; ++i) {
        Tick();
    }
    ASSERT_EQ(shard->Count(), limit);
    EXPECT_LT(shard->Timer(), 3.0f);
    EXPECT_EQ(LiveShards().size(), 3u);
}

TEST_F(BallEffectTest, AShardIsSpentOnAnImmuneGoldBrickAndStillRecycled) {
    BuildEmpty();
    GameData::RecycleShard() = 1;
    MonoBrick* gold = PlaceBrick(3, 12, World::GOLD_BRICK_ENTRY, 100);
    // No iron brick is placed in this test; the count alone makes the gold brick immune.
    World::IronBrickCount() = 1;
    MonoShard* shard = PlaceShard({0.0f, -6.0f}, 6.0f, 40);
    // Coins are compared as a difference, so the test does not depend on what the profile held at
    // the start.
    const int64_t coin = GameData::TheProfile().Coin;
    NotifyImpact notify;
    notify.Source = ImpactSource::Shard;
    notify.Target = ImpactTarget::Brick;
    notify.Brick = gold;
    notify.Shard = shard;
    notify.Power = shard->Power();
    field->Impact(notify);
    EXPECT_EQ(gold->Health(), 100);
    EXPECT_TRUE(shard->Recycled());
    // The shard pays out its full power of 40 although the brick lost no health.
    EXPECT_EQ(GameData::TheProfile().Coin - coin, 40);
    EXPECT_EQ(LiveCount(field->SparkSystemTemplate), 0);
}

TEST_F(BallEffectTest, ConductionHurtsEveryBrickBeforeTheLightningHitItself) {
    BuildEmpty();
    GameData::Conduction() = 100;
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* other = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 100);
    MonoBall* ball = PlaceBall(World::LIGHTNING_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(9);
    BallHit(ball, hit);
    // The struck brick is hurt twice, 9 by the conduction and 9 by the hit itself: 100 - 18 = 82.
    EXPECT_EQ(hit->Health(), 82);
    EXPECT_EQ(other->Health(), 91);
    // Two conduction strikes and one direct hit of 9 each make 27.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::LIGHTNING_BALL_DAMAGE), 27);
}

TEST_F(BallEffectTest, ABrickDestroyedByItsOwnConductionIsNotHitAgain) {
    BuildEmpty();
    GameData::Conduction() = 100;
    // Placed before the struck brick on purpose: a brick right behind one that breaks is passed
    // over by the walk, so in the other order this one would keep its full health.
    MonoBrick* other = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 5);
    MonoBall* ball = PlaceBall(World::LIGHTNING_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(9);
    const int64_t coin = GameData::TheProfile().Coin;
    BallHit(ball, hit);
    EXPECT_TRUE(hit->Recycled());
    EXPECT_EQ(other->Health(), 91);
    EXPECT_EQ(field->BrickCount(), 1);
    // Damage is counted as health actually taken: 9 from the other brick and 5 from the struck
    // one, which had no more to give. The coins below follow the same sum.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::LIGHTNING_BALL_DAMAGE), 14);
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::IRON_BRICK_COUNT), 1);
    EXPECT_EQ(GameData::TheProfile().Coin - coin, 14);
    // The hit took the brick's health, through its conduction: it sparks like any hit that hurts.
    EXPECT_EQ(LiveCount(field->SparkSystemTemplate), 1);
}

TEST_F(BallEffectTest, AConductionHurtsEveryBrickByTheSameFinalDamage) {
    BuildEmpty();
    GameData::Conduction() = 100;
    // These three are placed in the order the walk meets them: one that breaks, the one right
    // behind it, and an infected one that must still be reached.
    MonoBrick* weak = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 3);
    MonoBrick* middle = PlaceBrick(1, 0, World::IRON_BRICK_ENTRY, 10);
    MonoBrick* infected = PlaceBrick(2, 0, World::IRON_BRICK_ENTRY, 10);
    infected->Infect(2);
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 100);
    MonoBall* ball = PlaceBall(World::LIGHTNING_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(4);
    BallHit(ball, hit);
    EXPECT_TRUE(weak->Recycled());
    // The brick right behind one the walk breaks is passed over by that walk; infection does
    // not double the damage.
    EXPECT_EQ(middle->Health(), 10);
    // 10 - 4 = 6; had the infection doubled the strike, 2 would be left.
    EXPECT_EQ(infected->Health(), 6);
    // Its own hit comes after the conduction.
    EXPECT_EQ(hit->Health(), 92);
    EXPECT_EQ(field->BrickCount(), 3);
}

TEST_F(BallEffectTest, AConductionThatBreaksTheLastBricksFinishesTheLevelOnceAndSparesTheNextOne) {
    BuildEmpty();
    GameData::Conduction() = 100;
    PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 3);
    MonoBrick* hit = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 3);
    PlaceBrick(7, 23, World::IRON_BRICK_ENTRY, 3);
    MonoBall* ball = PlaceBall(World::LIGHTNING_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(4);
    const int64_t coin = GameData::TheProfile().Coin;
    BallHit(ball, hit);
    // Three bricks fall to one hit, yet the level must move on by a single step.
    EXPECT_EQ(GameData::TheProfile().Level, 2);
    // The next level is built after the hit: none of its bricks felt the conduction that ended
    // the last one, though it would have broken them (level 2 bricks have 2 health).
    ASSERT_GT(field->BrickCount(), 3);
    for (const MonoBrick* next : field->Bricks()) {
        EXPECT_EQ(next->Health(), 2);
        EXPECT_FALSE(next->Broken());
    }
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::IRON_BRICK_COUNT), 3);
    // Each of the three bricks gives up its 3 health, not the ball's power of 4, so the total is
    // 9.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::LIGHTNING_BALL_DAMAGE), 9);
    EXPECT_EQ(GameData::TheProfile().Coin - coin, 9);
}

TEST_F(BallEffectTest, TheBlastOfAHitThatEndsTheLevelDoesNotReachTheNextLevel) {
    BuildEmpty();
    MonoBrick* last = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    // A blast over the whole field, strong enough to break any brick of level 2.
    ball->Prime(40);
    ball->Power(100);
    BallHit(ball, last);
    EXPECT_EQ(GameData::TheProfile().Level, 2);
    // More bricks than the single one placed shows that the next level is in place, and keeps the
    // loop below from passing on an empty list.
    ASSERT_GT(field->BrickCount(), 1);
    for (const MonoBrick* next : field->Bricks()) {
        EXPECT_EQ(next->Health(), 2);
    }
    // Just the 1 health of the last brick is counted; a blast reaching the new level would have
    // added to it.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::EXPLODE_BALL_DAMAGE), 1);
}

TEST_F(BallEffectTest, ABlastReachesEveryBrickItCoversEvenPastAHundred) {
    BuildEmpty();
    for (int32_t row = 0; row < World::TOTAL_ROW; ++row) {
        for (int32_t col = 0; col < World::TOTAL_COL; ++col) {
            PlaceBrick(col, row, World::IRON_BRICK_ENTRY, 1000);
        }
    }
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Prime(40);
    ball->Power(40);
    field->Explode(ball, {0.0f, 0.0f});
    // Confirms that the whole grid was filled and that no brick broke, so the health check covers
    // every cell.
    ASSERT_EQ(field->BrickCount(), World::LAYOUT_SIZE);
    for (const MonoBrick* brick : field->Bricks()) {
        // The splash is 40 × 25 / 100 = 10.
        EXPECT_EQ(brick->Health(), 990);
    }
}

TEST_F(BallEffectTest, APlagueHitInfectsAndMarksForDamageOverTime) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBall* ball = PlaceBall(World::PLAGUE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Power(10);
    BallHit(ball, brick);
    // The infection is applied after the damage, so the first hit takes a plain 10 and leaves 990.
    EXPECT_EQ(brick->Infect(), 2);
    EXPECT_FALSE(brick->Dot());
    EXPECT_EQ(brick->Number->Text(), "#990#");

    // The setting is read at the moment of the hit: the first one left the brick unmarked, and the
    // same hit now marks it.
    GameData::Dot() = 1;
    BallHit(ball, brick);
    // The multiplier is set, not added: the second hit deals 20 and leaves it at 2.
    EXPECT_EQ(brick->Health(), 970);
    EXPECT_EQ(brick->Infect(), 2);
    EXPECT_TRUE(brick->Dot());
}

TEST_F(BallEffectTest, APlagueHitThatDestroysItsBrickInfectsNothingOfTheNextLevel) {
    BuildEmpty();
    GameData::Dot() = 1;
    MonoBrick* brick = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 5);
    MonoBall* ball = PlaceBall(World::PLAGUE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    BallHit(ball, brick);
    // The level moves on just if the brick fell, so this also proves that the ball's default power
    // was enough to break it.
    ASSERT_EQ(GameData::TheProfile().Level, 2);
    ASSERT_GT(field->BrickCount(), 1);
    for (const MonoBrick* next : field->Bricks()) {
        // A multiplier of 1 is that of a brick which is not infected.
        EXPECT_EQ(next->Infect(), 1);
        EXPECT_FALSE(next->Dot());
    }
}

TEST_F(BallEffectTest, DamageOverTimeStrikesOnTheFiftyFirstTick) {
    BuildEmpty();
    GameData::Dot() = 1;
    MonoBrick* brick = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* clean = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    brick->Infect(2);
    brick->Dot(true);
    // Fifty ticks of 0.02 s come to a nominal second, and the strike must not have landed yet.
    Tick(50);
    EXPECT_EQ(brick->Health(), 1000);
    Tick();
    // The plague ball's power, untouched by the infection.
    EXPECT_EQ(brick->Health(), 1000 - World::BallPower(World::PLAGUE_BALL_ENTRY));
    EXPECT_EQ(clean->Health(), 1000);
    // The counter equals one strike, so neither the earlier ticks nor the unmarked brick added to
    // it.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::PLAGUE_BALL_DAMAGE),
              World::BallPower(World::PLAGUE_BALL_ENTRY));
}

TEST_F(BallEffectTest, DamageOverTimePassesOverTheBrickBehindOneItBreaks) {
    BuildEmpty();
    GameData::Dot() = 1;
    const int32_t power = World::BallPower(World::PLAGUE_BALL_ENTRY);
    // Its health equals one strike exactly, which is enough to break it.
    MonoBrick* weak = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, power);
    MonoBrick* behind = PlaceBrick(1, 0, World::IRON_BRICK_ENTRY, 1000);
    PlaceBrick(7, 23, World::IRON_BRICK_ENTRY, 1000);
    weak->Dot(true);
    behind->Dot(true);
    Tick(51);
    EXPECT_TRUE(weak->Recycled());
    EXPECT_EQ(behind->Health(), 1000);
    EXPECT_EQ(field->BrickCount(), 2);
    // The next step reaches it.
    Tick(51);
    // One strike is missing after two steps, not two, because the first step passed this brick
    // over.
    EXPECT_EQ(behind->Health(), 1000 - power);
}

TEST_F(BallEffectTest, AnInfectedBrickSpreadsToItsSideNeighboursOnce) {
    BuildEmpty();
    GameData::Dot() = 1;
    GameData::Spread() = 1;
    // Bricks ahead of the source in the list are passed before it infects them, so they spread
    // only in the next step.
    const std::vector<MonoBrick*> sides = {PlaceBrick(2, 12, 0, 100000), PlaceBrick(4, 12, 0, 100000),
                                           PlaceBrick(3, 11, 0, 100000), PlaceBrick(3, 13, 0, 100000)};
    // These touch the source just diagonally, but each is a side neighbour of two of the bricks
    // above, through which the infection can reach it later.
    const std::vector<MonoBrick*> corners = {PlaceBrick(2, 11, 0, 100000), PlaceBrick(4, 13, 0, 100000)};
    // Placed last so that the side bricks come ahead of it in the list. The large health keeps the
    // strikes from breaking a brick, which would disturb the walk.
    MonoBrick* source = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 100000);
    // The value 3 differs from the 2 a plague hit sets, so finding it on the neighbours shows that
    // the source's own multiplier was passed on.
    source->Infect(3);
    source->Dot(true);
    Tick(51);
    EXPECT_TRUE(source->Spread());
    for (const MonoBrick* side : sides) {
        EXPECT_EQ(side->Infect(), 3);
        EXPECT_TRUE(side->Dot());
        EXPECT_FALSE(side->Spread());
    }
    for (const MonoBrick* corner : corners) {
        EXPECT_EQ(corner->Infect(), 1);
        EXPECT_FALSE(corner->Dot());
    }
    Tick(51);
    for (const MonoBrick* corner : corners) {
        EXPECT_EQ(corner->Infect(), 3);
    }
}

TEST_F(BallEffectTest, TheBlastGrowsFadesAndGoesBackToThePool) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    ball->Prime(5);
    field->Explode(ball, {1.0f, 2.0f});
    ASSERT_EQ(LiveCount(field->ExplodeTemplate), 1);
    MonoExplode* blast = nullptr;
    // The blast is looked for among the scene's roots, not under the field as shards are. Inactive
    // roots are skipped, as they may be pooled.
    for (const auto& root : SceneManager::Roots(false)) {
        auto* found = root->GetComponent<MonoExplode>();
        if (found != nullptr && root->ActiveSelf()) {
            blast = found;
        }
    }
    ASSERT_NE(blast, nullptr);
    GameObject* object = blast->gameObject();
    EXPECT_EQ(object->Position(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(object->LocalScale(), Vector3(0.1f, 0.1f, 1.0f));
    // Out-quart over 0.5 s: a quarter in, 1 - 0.5^4 of the way to the radius 1.28.
    GameLoop::Frame(0.25f);
    EXPECT_NEAR(object->LocalScale().x, 0.1f + (1.28f - 0.1f) * (1.0f - 0.0625f), 1e-4f);
    // The fade runs over 0.6 s, longer than the growth: at 0.25 s the opacity is (1 - 0.4167)^4,
    // about 0.116.
    EXPECT_NEAR(blast->Render->Color().a, std::pow(1.0f - 0.25f / 0.6f, 4.0f), 1e-4f);
    EXPECT_FLOAT_EQ(blast->Render->Color().r, 1.0f);
    EXPECT_FLOAT_EQ(blast->Render->Color().g, 0.25f);
    GameLoop::Frame(0.25f);
    EXPECT_NEAR(object->LocalScale().x, 1.28f, 1e-5f);
    // At 0.5 s the blast has its full size but 0.1 s of fade left, so it is still live.
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), 1);
    // Brings the total to 0.61 s, just past the end of the fade.
    GameLoop::Frame(0.11f);
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), 0);
    // Reading the blast here relies on the pool keeping the object rather than destroying it.
    EXPECT_TRUE(blast->Recycled());
}

TEST_F(BallEffectTest, ABlastReusedByThePoolCapStartsAfresh) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    field->Explode(ball, {0.0f, 0.0f});
    // Takes the first blast to 0.3 s, half of its 0.6 s fade.
    GameLoop::Frame(0.3f);
    // The sixtieth of these takes back the first blast, halfway through its fade.
    for (int32_t i = 0; i < MonoWorld::EXPLODE_CAPACITY; ++i) {
        field->Explode(ball, {0.0f, 0.0f});
    }
    // One blast and then a full capacity more were asked for, so one had to be reused for the
    // count to stay at the cap.
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), MonoWorld::EXPLODE_CAPACITY);
    // The first blast's old fade would have ended here; the reused object keeps its new one.
    GameLoop::Frame(0.35f);
    // The first blast's old fade would be at 0.3 + 0.35 = 0.65 s, past its end. The new ones are
    // at 0.35 s, so a full count shows that the reused object dropped its old timing.
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), MonoWorld::EXPLODE_CAPACITY);
    // Takes the new blasts to 0.65 s, so all of them, the reused one included, have finished.
    GameLoop::Frame(0.3f);
    EXPECT_EQ(LiveCount(field->ExplodeTemplate), 0);
}
