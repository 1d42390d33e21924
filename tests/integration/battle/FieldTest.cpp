/*
 * Runs the whole battle field through its life: the build from the profile, clearing a level, boss
 * fights, saving, timed steps, upgrades, talents, rebirth and sparks. Most tests set the profile
 * first, build the field, then kill bricks, tick the loop or post a notification and look at the
 * field again. The profile and the counts in World are global state, so values that Start reads
 * must be set before Build, while later changes reach balls and bricks through a notification.
 */
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "battle/Impact.h"
#include "battle/Layer.h"
#include "battle/MonoWall.h"
#include "core/ArchiveKey.h"
#include "core/CounterKey.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "platform/Light2D.h"
#include "platform/ObjectPool.h"

namespace {

// Deals exactly the brick's health as a final hit, so neither infection nor a ball formula changes
// it. Gold still ignores the tap while iron is counted, so this breaks a gold brick only once the
// iron count is zero.
void Kill(MonoBrick* brick) {
    brick->Hurt(Impact(ImpactSource::Click, 0, brick->Health()), true);
}

}  // namespace

using FieldTest = BattleFixture;

TEST_F(FieldTest, StartBuildsWallsTheLevelAndTheOwnedBallsGroupedByKind) {
    // The sniper count is set before the normal one to show that the order of the balls follows
    // their kind and not the order of these lines.
    LauncherOf(World::SNIPER_BALL_ENTRY).Count = 2;
    LauncherOf(World::NORMAL_BALL_ENTRY).Count = 1;
    GameData::TheProfile().Level = 3;
    Build();
    std::vector<float> lengths;
    for (const auto& child : field->gameObject()->Children()) {
        if (auto* wall = child->GetComponent<MonoWall>()) {
            lengths.push_back(wall->Length());
        }
    }
    // Compares the order too: the two walls of full width come first, then the two of full height.
    EXPECT_EQ(lengths, (std::vector<float>{MonoWorld::TOTAL_W, MonoWorld::TOTAL_W, MonoWorld::TOTAL_H,
                                           MonoWorld::TOTAL_H}));
    EXPECT_EQ(field->BrickCount(), 60);
    EXPECT_EQ(World::IronBrickCount(), 60);
    for (const MonoBrick* brick : field->Bricks()) {
        // At level 3 each brick starts with 3 health.
        EXPECT_EQ(brick->Health(), 3);
    }
    // Stops the test on a wrong count, since the lines below index the list up to 2.
    ASSERT_EQ(field->BallCount(), 3);
    EXPECT_EQ(field->Balls()[0]->Entry(), World::NORMAL_BALL_ENTRY);
    EXPECT_EQ(field->Balls()[1]->Entry(), World::SNIPER_BALL_ENTRY);
    EXPECT_EQ(field->Balls()[2]->Entry(), World::SNIPER_BALL_ENTRY);
}

TEST_F(FieldTest, BuildingTheFieldNamesItsLayerPairsAndNoOthers) {
    // A fresh world lets every layer meet; the field's build leaves only its own four pairs.
    ASSERT_TRUE(Physics2D::LayersMeet(Layer::Ball, Layer::Brick));
    Build();
    const std::vector<std::pair<int32_t, int32_t>> pairs = {{Layer::Ball, Layer::Wall},
                                                            {Layer::Probe, Layer::Brick},
                                                            {Layer::Shard, Layer::Wall},
                                                            {Layer::Shard, Layer::Brick}};
    for (int32_t a = 0; a < Physics2D::LAYER_COUNT; ++a) {
        for (int32_t b = 0; b < Physics2D::LAYER_COUNT; ++b) {
            // A pair counts in either order, because whether two layers meet does not depend on
            // which is named first.
            const bool named = std::find(pairs.begin(), pairs.end(), std::pair{a, b}) != pairs.end() ||
                               std::find(pairs.begin(), pairs.end(), std::pair{b, a}) != pairs.end();
            EXPECT_EQ(Physics2D::LayersMeet(a, b), named) << a << " and " << b;
        }
    }
}

TEST_F(FieldTest, AClearedLevelBuildsTheNextOneWithinTheSameCall) {
    GameData::TheProfile().Level = 4;
    Build();
    // A copy, because each kill takes a brick out of the field's own list and would shift the
    // indexes under the loop.
    const std::vector<MonoBrick*> bricks = field->Bricks();
    // Stops one short of the end and leaves a single brick standing. Writing the bound as i + 1
    // avoids the unsigned wrap that size() - 1 gives for an empty list.
    for (size_t i = 0; i + 1 < bricks.size(); ++i) {
        Kill(bricks[i]);
    }
    ASSERT_EQ(field->BrickCount(), 1);
    EXPECT_EQ(World::IronBrickCount(), 1);
    EXPECT_EQ(GameData::TheProfile().Level, 4);
    // The next level is built before this call returns, so code that kills a brick can find a
    // completely new set of bricks afterwards.
    Kill(bricks.back());
    EXPECT_EQ(GameData::TheProfile().Level, 5);
    // The counter holds 4, the level just cleared, while the profile already stands at 5.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::LEVEL), 4);
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::IRON_BRICK_COUNT), 60);
    ASSERT_EQ(field->BrickCount(), 60);
    EXPECT_EQ(World::IronBrickCount(), 60);
    for (const MonoBrick* brick : field->Bricks()) {
        EXPECT_EQ(brick->Health(), 5);
        // A new brick may be a pooled object that was killed a moment ago, so its recycled mark
        // must have been cleared.
        EXPECT_FALSE(brick->Recycled());
    }
}

TEST_F(FieldTest, TheLastBrickOfABossFightFinishesNoLevel) {
    BuildEmpty();
    // Set after BuildEmpty, so the field is built as usual and only the kill happens during the
    // fight.
    World::BossFighting() = true;
    MonoBrick* brick = PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 3);
    Kill(brick);
    EXPECT_EQ(field->BrickCount(), 0);
    // Still the starting level: an empty field finishes a level only outside a boss fight.
    EXPECT_EQ(GameData::TheProfile().Level, 1);
    // Shield bricks are iron: the count may go below zero during a fight.
    EXPECT_EQ(World::IronBrickCount(), -1);
}

TEST_F(FieldTest, TheGemsBrickStandsInTheCentreWhateverItsCell) {
    GameData::TheProfile().Level = 40;
    Build();
    ASSERT_EQ(field->BrickCount(), 1);
    const MonoBrick* gems = field->Bricks()[0];
    EXPECT_EQ(gems->Entry(), World::GEMS_BRICK_ENTRY);
    // The health is a hundred times the level here: 40 gives 4000.
    EXPECT_EQ(gems->Health(), 4000);
    EXPECT_EQ(PositionOf(gems), Vector2(0.0f, 0.0f));
    EXPECT_EQ(gems->gameObject()->LocalScale(), Vector3(4.0f, 4.0f, 1.0f));
    EXPECT_EQ(MonoWorld::GetBrickDustColor(gems), MonoWorld::GEMS_BRICK_DUST);
}

TEST_F(FieldTest, ABrickKillSavesTheProfileOnlyAfterTenSecondsOfPlay) {
    GameData::TheProfile().Level = 50;
    Build();
    // The count is compared with this starting value, so saves made earlier do not matter.
    const int64_t saves = GameHelper::SaveCount();
    // 499 ticks of 0.02 s stay at or below 10 s in float.
    Tick(499);
    // The front brick is looked up afresh for each kill, as the one killed before has left the
    // list. The profile owns no balls, so no ball breaks a brick during the ticks.
    Kill(field->Bricks()[0]);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    // The 500th tick takes the play time past the limit, and the next kill saves.
    Tick();
    Kill(field->Bricks()[0]);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    EXPECT_TRUE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    // The save started the wait again, so a kill right after it does not save a second time.
    Kill(field->Bricks()[0]);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
}

TEST_F(FieldTest, TheOnceASecondStepRunsEveryFiftyOneTicks) {
    Build();
    // A spot where no brick stands, so any write by the timed step shows up as a change.
    const Vector3 sentinel{99.0f, 99.0f, 0.0f};
    World::RecycleBin() = sentinel;
    Tick(50);
    EXPECT_EQ(World::RecycleBin(), sentinel);
    Tick();
    // Asserted, because the search below means nothing if the step has not run.
    ASSERT_NE(World::RecycleBin(), sentinel);
    bool onABrick = false;
    for (const MonoBrick* brick : field->Bricks()) {
        // Which brick is picked is left to chance, so the test accepts the position of any brick
        // on the field.
        onABrick = onABrick || brick->gameObject()->Position() == World::RecycleBin();
    }
    EXPECT_TRUE(onABrick);
    // The timer restarts from zero rather than keeping the excess.
    World::RecycleBin() = sentinel;
    // After 51 ticks of 0.02 s the timer stands at about 1.02 s. Had the extra 0.02 s been kept,
    // the next step would come within these 50 ticks.
    Tick(50);
    EXPECT_EQ(World::RecycleBin(), sentinel);
    Tick();
    EXPECT_NE(World::RecycleBin(), sentinel);

    // Clearing the bricks this way does not build a new level, so the next step finds no brick and
    // writes the zero position.
    field->DespawnAllBrick();
    Tick(51);
    EXPECT_EQ(World::RecycleBin(), Vector3());
}

TEST_F(FieldTest, DestroyBallTakesTheNewestBallOfThatKind) {
    BuildEmpty();
    const Launcher& normal = LauncherOf(World::NORMAL_BALL_ENTRY);
    const Launcher& plague = LauncherOf(World::PLAGUE_BALL_ENTRY);
    field->CreateBall(normal);
    field->CreateBall(plague);
    field->CreateBall(normal);
    field->CreateBall(plague);
    // Taken before the removal, so the checks can still name the ball that went.
    const std::vector<MonoBall*> balls = field->Balls();
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBall, normal);
    // The normal balls are at 0 and 2; the newer one goes, although a plague ball was created
    // after it. The others keep their order.
    EXPECT_EQ(field->Balls(), (std::vector<MonoBall*>{balls[0], balls[1], balls[3]}));
    EXPECT_FALSE(ObjectPool::IsSpawned(balls[2]->gameObject()));
    // The field has no ball of this kind, and the call then changes nothing.
    field->DestroyBall(LauncherOf(World::DIVIDE_BALL_ENTRY));
    EXPECT_EQ(field->BallCount(), 3);
    NotificationCenter::Instance().Post(NotificationName::NotifyCreateBall, LauncherOf(1003));
    EXPECT_EQ(field->Balls().back()->Entry(), World::SNIPER_BALL_ENTRY);
}

TEST_F(FieldTest, APrimeUpgradeRefreshesPrimeAndSpeedOfThatKindOnly) {
    BuildEmpty();
    Launcher& normal = LauncherOf(World::NORMAL_BALL_ENTRY);
    MonoBall* first = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.0f}, {1.0f, 1.0f});
    MonoBall* other = PlaceBall(World::PLAGUE_BALL_ENTRY, {1.0f, 0.0f}, {1.0f, 1.0f});
    const float otherSpeed = other->Speed();
    const int32_t otherPrime = other->Prime();
    // Changes only the profile. The balls on the field keep their old values until the
    // notification is posted.
    normal.Prime = 3;
    NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePrime, normal);
    // The normal ball's speed follows its prime.
    EXPECT_EQ(first->Prime(), World::BallPrime(World::NORMAL_BALL_ENTRY));
    EXPECT_EQ(first->Speed(), World::BallSpeed(World::NORMAL_BALL_ENTRY));
    EXPECT_GT(first->Speed(), 6.0f);
    // The plague ball has to keep both its speed and its prime, as the message concerns one kind
    // only.
    EXPECT_EQ(other->Speed(), otherSpeed);
    EXPECT_EQ(other->Prime(), otherPrime);

    normal.Power = 4;
    NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePower, normal);
    EXPECT_EQ(first->Power(), World::BallPower(World::NORMAL_BALL_ENTRY));
}

TEST_F(FieldTest, AGreedTalentRefreshesTheCoinsOfEveryBrick) {
    Build();
    // Set after the build, so the bricks hold the old multiplier until the talent message arrives.
    GameData::TheProfile().SetTalentLevel(World::TALENT_GREEDY, 2);
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_GREEDY);
    for (const MonoBrick* brick : field->Bricks()) {
        EXPECT_EQ(brick->Greedy(), World::BrickGreedy());
    }
    // Level 2 of the talent gives 3 coins a point. The fixed number keeps the loop above from
    // passing when both sides are equally wrong.
    EXPECT_EQ(World::BrickGreedy(), 3);
}

TEST_F(FieldTest, SpeedAndPowerTalentsAndTheLightSwitchReachEveryBall) {
    BuildEmpty();
    const std::vector<MonoBall*> balls = {PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.0f}, {1.0f, 1.0f}),
                                          PlaceBall(World::SNIPER_BALL_ENTRY, {1.0f, 0.0f}, {1.0f, 1.0f}),
                                          PlaceBall(World::PLAGUE_BALL_ENTRY, {2.0f, 0.0f}, {1.0f, 1.0f})};
    Profile& profile = GameData::TheProfile();
    // The values from before the talents, so the test can show a real rise besides agreement with
    // the rules.
    std::vector<float> speeds;
    std::vector<int32_t> powers;
    for (const MonoBall* ball : balls) {
        speeds.push_back(ball->Speed());
        powers.push_back(ball->Power());
    }
    // Both talents rise before any message is posted, so a handler that refreshed too much would
    // show in the power check below.
    profile.SetTalentLevel(World::TALENT_SPEED, 3);
    profile.SetTalentLevel(World::TALENT_POWER, 3);
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_SPEED);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i]->Speed(), World::BallSpeed(balls[i]->Entry()));
        EXPECT_GT(balls[i]->Speed(), speeds[i]);
        // Powers wait for their own talent message.
        EXPECT_EQ(balls[i]->Power(), powers[i]);
    }
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_POWER);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i]->Power(), World::BallPower(balls[i]->Entry()));
        EXPECT_GT(balls[i]->Power(), powers[i]);
    }

    GameData::TheOptions().LightEnabled = false;
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLight);
    for (const MonoBall* ball : balls) {
        EXPECT_FALSE(ball->light->enabled());
    }
    // A ball bought while the light is off starts dark.
    EXPECT_FALSE(PlaceBall(World::DIVIDE_BALL_ENTRY, {3.0f, 0.0f}, {1.0f, 1.0f})->light->enabled());
    GameData::TheOptions().LightEnabled = true;
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLight);
    // Walks the field's current list and not the one from the start, so the ball bought in the
    // dark is included.
    for (const MonoBall* ball : field->Balls()) {
        EXPECT_TRUE(ball->light->enabled());
    }
}

TEST_F(FieldTest, ARebirthTakesEverythingBackAndRebuildsTheLevel) {
    LauncherOf(World::DIVIDE_BALL_ENTRY).Count = 2;
    Build();
    // Some four seconds of play, so that there may be shards on the field for the rebirth to take
    // back.
    Tick(200);
    // The profile is changed before the message, because the field rebuilds from whatever the
    // profile holds at that moment: no balls, and level 1.
    LauncherOf(World::DIVIDE_BALL_ENTRY).Count = 0;
    GameData::TheProfile().Level = 1;
    const int64_t saves = GameHelper::SaveCount();
    NotificationCenter::Instance().Post(NotificationName::NotifyReborn);
    EXPECT_EQ(field->BallCount(), 0);
    EXPECT_EQ(ObjectPool::LiveCount(*field->ShardTemplate), 0);
    EXPECT_EQ(field->BrickCount(), 60);
    // The rules counted and saved the reborn before announcing it; the field only rebuilds.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::REBORN_COUNT), 0);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
}

TEST_F(FieldTest, ASparkGoesBackToThePoolOnTheFiftyFirstTick) {
    BuildEmpty();
    field->ImpactFx({1.0f, 2.0f}, MonoWorld::GOLD_BRICK_DUST);
    EXPECT_EQ(ObjectPool::LiveCount(*field->SparkSystemTemplate), 1);
    // At 0.02 s a tick this is the same one-second wait as the field's timed step: 50 ticks are
    // not enough, the 51st is.
    Tick(50);
    EXPECT_EQ(ObjectPool::LiveCount(*field->SparkSystemTemplate), 1);
    Tick();
    EXPECT_EQ(ObjectPool::LiveCount(*field->SparkSystemTemplate), 0);
}

TEST_F(FieldTest, SparksAreCappedAtThreeHundredReusingTheOldest) {
    BuildEmpty();
    // No tick runs between the sparks, so none can expire. The last ten must therefore take over
    // sparks already in use for the live count to stay at the cap.
    for (int32_t i = 0; i < 310; ++i) {
        field->ImpactFx({0.0f, 0.0f}, MonoWorld::IRON_BRICK_DUST);
    }
    EXPECT_EQ(ObjectPool::LiveCount(*field->SparkSystemTemplate), MonoWorld::SPARK_SYSTEM_CAPACITY);
}
