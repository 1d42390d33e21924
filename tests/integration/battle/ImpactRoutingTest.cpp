/*
 * Posts one hit on a brick over the notification bus and checks what its source makes follow:
 * damage, spark, sound and coins. Each row of the table at the end runs the one test body, which
 * builds the hit from the row, posts it and reads the results back from the brick, the spark pool,
 * the sound track and the profile.
 */
#include <string>

#include "BattleFixture.h"
#include "battle/MonoShard.h"
#include "battle/NotifyImpact.h"
#include "core/AudioManager.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/GameLoop.h"
#include "platform/ObjectPool.h"
#include "platform/SoundSource.h"

namespace {

struct RouteCase {
    std::string name;
    ImpactSource source;
    bool immuneGold;  ///< the hit lands on a gold brick while iron is left
    bool noFx;
    bool shown;  ///< anything shows the frames and plays the sounds (false in a headless run)
    bool spark;
    bool sound;
};

}  // namespace

/// A field with one sound track, so a "Ding" request shows as the track's volume and priority.
class ImpactRoutingTest : public BattleFixture, public ::testing::WithParamInterface<RouteCase> {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameObject* tracks = GameObject::Create("Tracks");
        tracks->AddComponent<SoundSource>()->PlayOnAwake(false);
        AudioManager::Instance().InitSoundTracks(tracks);
    }

    // Reads the front of the track list, so it may only be called once SetUp has registered the
    // track.
    static SoundSource* Track() { return AudioManager::Instance().SoundTracks().front(); }
};

TEST_P(ImpactRoutingTest, SparksSoundsAndSpendsBySource) {
    const RouteCase& c = GetParam();
    BuildEmpty();
    GameData::RecycleShard() = 1;
    MonoBrick* brick =
        PlaceBrick(3, 12, c.immuneGold ? World::GOLD_BRICK_ENTRY : World::IRON_BRICK_ENTRY, 100);
    PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 100);
    // The gold rows rest on this count: gold takes no damage while iron is left.
    World::IronBrickCount() = 1;

    NotifyImpact notify;
    notify.Source = c.source;
    notify.Target = ImpactTarget::Brick;
    notify.Brick = brick;
    notify.Power = 10;
    notify.Point = PositionOf(brick);
    notify.NoFx = c.noFx;
    // Stays null unless a shard hits, so the checks below also use it to tell whether a shard's
    // power is paid.
    MonoShard* shard = nullptr;
    if (c.source == ImpactSource::Ball) {
        notify.Ball = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    } else if (c.source == ImpactSource::Shard) {
        GameObject* object = ObjectPool::Spawn(*field->ShardTemplate, field->gameObject());
        shard = object->GetComponent<MonoShard>();
        shard->Init(5.0f, 10);
        notify.Shard = shard;
    }
    const int64_t coin = GameData::TheProfile().Coin;
    GameLoop::Shown(c.shown);
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    // The flag is static, so it is put back at once; otherwise a row with nothing shown would
    // leave later tests without effects.
    GameLoop::Shown(true);

    EXPECT_EQ(brick->Health(), c.immuneGold ? 100 : 90);
    EXPECT_EQ(ObjectPool::LiveCount(*field->SparkSystemTemplate), c.spark ? 1 : 0);
    EXPECT_EQ(Track()->Priority(), c.sound ? 100 : 0);
    if (c.sound) {
        EXPECT_FLOAT_EQ(Track()->Volume(), 0.5f);
        EXPECT_FALSE(Track()->Loop());
    }
    // Coins of the damage, plus the spent shard's power with RecycleShard.
    const int64_t paid = (c.immuneGold ? 0 : 10) + (shard != nullptr ? 10 : 0);
    // A shard that hurts iron pays 10 + 10 = 20, one stopped by immune gold 0 + 10 = 10, and a
    // ball on immune gold nothing.
    EXPECT_EQ(GameData::TheProfile().Coin - coin, paid);
    if (shard != nullptr) {
        EXPECT_TRUE(shard->Recycled());
    }
}

// Ball and click sound even on immune gold but spark only when they hurt. The laser sparks on gold
// too and makes no sound; in its cool-down the hit carries NoFx, which drops the spark but not the
// damage. With nothing shown, health and coins still change.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImpactRoutingTest,
    ::testing::Values(
        RouteCase{"BallHurts", ImpactSource::Ball, false, false, true, true, true},
        RouteCase{"BallOnImmuneGold", ImpactSource::Ball, true, false, true, false, true},
        RouteCase{"BallHurtsWithNothingShown", ImpactSource::Ball, false, false, false, false, false},
        RouteCase{"ClickHurts", ImpactSource::Click, false, false, true, true, true},
        RouteCase{"ClickOnImmuneGold", ImpactSource::Click, true, false, true, false, true},
        RouteCase{"ClickHurtsWithNothingShown", ImpactSource::Click, false, false, false, false, false},
        RouteCase{"LaserHurts", ImpactSource::Laser, false, false, true, true, false},
        RouteCase{"LaserOnImmuneGold", ImpactSource::Laser, true, false, true, true, false},
        RouteCase{"LaserInItsCoolDown", ImpactSource::Laser, false, true, true, false, false},
        RouteCase{"ShardHurts", ImpactSource::Shard, false, false, true, true, false},
        RouteCase{"ShardOnImmuneGold", ImpactSource::Shard, true, false, true, false, false}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });
