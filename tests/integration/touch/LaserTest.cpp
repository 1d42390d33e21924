/*
 * Runs lasers on a test field and checks what their beams do to bricks, walls and bosses, and how
 * their emitters travel. The talent level goes into the profile before the field is built, because
 * it decides how many lasers the build places. Time then advances by Tick or Step, and the tests
 * read health, positions, colours and sound from the objects. Impacts are gathered by a recorder
 * on the shared notification centre, which sees only what is posted after it was made.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/Impact.h"
#include "battle/LaserSystemCtrl.h"
#include "battle/NotifyImpact.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "integration/boss/BossFixture.h"
#include "platform/SoundSource.h"
#include "platform/SpriteRenderer.h"

namespace {

/// Keeps every impact posted while it lives.
class ImpactRecorder {
  public:
    // The callback holds this, so the recorder must stay where it was built; that is also why it
    // cannot be copied.
    ImpactRecorder() {
        NotificationCenter::Instance().Subscribe(
            NotificationName::NotifyImpact, this,
            [this](const NotifyImpact& impact) { impacts.push_back(impact); });
    }
    // Without this the centre would keep a callback into a recorder that is gone.
    ~ImpactRecorder() { NotificationCenter::Instance().Unsubscribe(this); }
    ImpactRecorder(const ImpactRecorder&) = delete;
    ImpactRecorder& operator=(const ImpactRecorder&) = delete;

    std::vector<NotifyImpact> impacts;
};

class LaserTest : public BossFixture {
  protected:
    /// The field with lasers for the first count slots, and nothing else on it.
    MonoWorld* BuildWithLasers(int32_t count) {
        GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, count);
        return BuildEmpty();
    }

    // Taken with at(), so a slot that has no laser throws instead of reading past the end.
    LaserSystemCtrl* Laser(int32_t slot) const { return field->Lasers().at(slot); }
};

TEST_F(LaserTest, EachTalentLevelBringsALaserOnItsEdgeUpToFour) {
    // Six levels are asked for, but the field has only four slots.
    BuildWithLasers(6);
    ASSERT_EQ(field->LaserCount(), 4);
    // Slots 0 and 2 start in the same lower left corner and slots 1 and 3 in the upper right; the
    // rotation tells the lasers of a corner apart.
    const Vector3 starts[] = {
        {-5.11f, -7.67f, 0.0f}, {5.11f, 7.67f, 0.0f}, {-5.11f, -7.67f, 0.0f}, {5.11f, 7.67f, 0.0f}};
    const float rotations[] = {0.0f, 180.0f, 270.0f, 90.0f};
    for (int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Laser(slot)->gameObject()->Position(), starts[slot]) << "slot " << slot;
        EXPECT_EQ(Laser(slot)->gameObject()->Rotation(), rotations[slot]) << "slot " << slot;
        EXPECT_EQ(Laser(slot)->Power(), World::LaserPower());
    }
    // The slots run from 0 to 3, so 4 is the first one out of range and must add nothing.
    field->CreateLaser(4);
    EXPECT_EQ(field->LaserCount(), 4);
}

TEST_F(LaserTest, TheBeamHitsTheFirstBrickOnItsRayOnEveryTickAndReachesExactlyToIt) {
    BuildWithLasers(1);
    // Rows count downwards from START_Y and the beam comes from below, so row 20 is the near brick
    // and row 5 stands behind it.
    MonoBrick* nearBrick = PlaceBrick(0, 20, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* farBrick = PlaceBrick(0, 5, World::IRON_BRICK_ENTRY, 100);
    // The level is written before the post, so the lasers find the new value when the notification
    // reaches them.
    GameData::TheProfile().LaserLevel = 3;
    NotificationCenter::Instance().Post(NotificationName::NotifyUpgradeLaser);
    ASSERT_EQ(Laser(0)->Power(), 3);

    Tick(4);

    // Four ticks at power 3 take 12 and leave 88.
    EXPECT_EQ(nearBrick->Health(), 100 - 4 * 3);
    EXPECT_EQ(farBrick->Health(), 100);
    // From the emitter at y −7.67 to the brick's lower edge.
    const float distance = (MonoWorld::START_Y - 20 * MonoWorld::BRICK_H - MonoWorld::BRICK_H / 2) + 7.67f;
    // The line's scale is its length and its middle sits halfway along: a beam 10 long has scale
    // 10, its line at 5 and its tail at 10.
    EXPECT_NEAR(Laser(0)->LaserLine->LocalScale().y, distance, 1e-4f);
    EXPECT_NEAR(Laser(0)->LaserLine->LocalPosition().y, distance / 2, 1e-4f);
    EXPECT_NEAR(Laser(0)->LaserTail->LocalPosition().y, distance, 1e-4f);
    EXPECT_EQ(Laser(0)->LaserHead->Color(), LaserSystemCtrl::POWER_ON_COLOR);
    EXPECT_TRUE(Laser(0)->Sound->IsPlaying());
}

TEST_F(LaserTest, TheHitEffectShowsOnTheFirstTickOnATargetAndThenEverySixthTick) {
    BuildWithLasers(1);
    // With 1000 health the brick outlasts the twelve ticks. The one behind it keeps the field from
    // being cleared when the first goes, and is the beam's next target.
    MonoBrick* first = PlaceBrick(0, 20, World::IRON_BRICK_ENTRY, 1000);
    PlaceBrick(0, 5, World::IRON_BRICK_ENTRY, 1000);
    ImpactRecorder recorder;

    Tick(12);
    ASSERT_EQ(recorder.impacts.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(recorder.impacts[i].NoFx, i != 0 && i != 6) << "tick " << i;
        EXPECT_EQ(recorder.impacts[i].Source, ImpactSource::Laser);
        EXPECT_EQ(recorder.impacts[i].Brick, first);
    }

    // The next brick on the ray starts its own cadence.
    first->Hurt(Impact(ImpactSource::Click, 0, 10000), true);
    // Emptied after the blow that removes the first brick, so that index 0 is again the first tick
    // of the laser.
    recorder.impacts.clear();
    Tick(2);
    ASSERT_EQ(recorder.impacts.size(), 2u);
    EXPECT_FALSE(recorder.impacts[0].NoFx);
    EXPECT_TRUE(recorder.impacts[1].NoFx);
}

TEST_F(LaserTest, ABeamStoppedByAWallDoesNoDamageAndIsDimAndSilent) {
    BuildWithLasers(1);
    PlaceBrick(0, 20, World::IRON_BRICK_ENTRY, 1000)->Hurt(Impact(ImpactSource::Click, 0, 999), true);
    Tick();
    // The hum has to be on at this point, or the silence checked later would prove nothing.
    ASSERT_TRUE(Laser(0)->Sound->IsPlaying());
    field->Bricks().front()->Hurt(Impact(ImpactSource::Click, 0, 1), true);
    // Clearing the last brick built the next level; keep only the wall in the beam's way.
    field->DespawnAllBrick();
    ImpactRecorder recorder;

    Tick(3);

    EXPECT_TRUE(recorder.impacts.empty());
    EXPECT_EQ(Laser(0)->LaserHead->Color(), LaserSystemCtrl::POWER_OFF_COLOR);
    EXPECT_FALSE(Laser(0)->Sound->IsPlaying());
    // With no target the cooldown rests at 0, so the next one hit shows its effect at once.
    EXPECT_EQ(Laser(0)->FxCooldown(), 0);
    // The beam runs from the emitter at −7.67 up to the wall at 7.68, which makes 15.35.
    EXPECT_NEAR(Laser(0)->LaserLine->LocalScale().y, 7.68f + 7.67f, 1e-3f);
}

TEST_F(LaserTest, WithSoundOffTheLaserNeverStartsItsHum) {
    BuildWithLasers(1);
    GameData::TheOptions().SoundEnabled = false;
    MonoBrick* brick = PlaceBrick(0, 20, World::IRON_BRICK_ENTRY, 1000);
    Tick(3);
    // The options are shared, so the sound is put back as soon as the ticks are done.
    GameData::TheOptions().SoundEnabled = true;
    // Three hits at power 1 show that the beam was working and only the hum was missing.
    EXPECT_EQ(brick->Health(), 997);
    EXPECT_FALSE(Laser(0)->Sound->IsPlaying());
}

TEST_F(LaserTest, TheEmitterSweepsItsTrackBackAndForthAtItsSpeed) {
    BuildWithLasers(1);
    // Fifty steps make one second, so the distance covered equals the speed.
    Step(50);
    EXPECT_NEAR(Laser(0)->gameObject()->Position().x, -5.11f + LaserSystemCtrl::SPEED, 1e-3f);

    // Past the far end after 7.98 s, and one second back from it after that.
    const float lap = 10.22f / LaserSystemCtrl::SPEED;
    // The track is 10.22 long. A lap of 7.98 s and one second more are 449 steps, of which 50 are
    // already done, leaving 399.
    Step(static_cast<int32_t>(std::lround((lap + 1.0f) / GameLoop::FIXED_DELTA)) - 50);
    // The tolerance is wider than above because the time was rounded to whole steps.
    EXPECT_NEAR(Laser(0)->gameObject()->Position().x, 5.11f - LaserSystemCtrl::SPEED, 2e-2f);
    EXPECT_FLOAT_EQ(Laser(0)->gameObject()->Position().y, -7.67f);
}

TEST_F(LaserTest, TheSweepingBeamMovesOnToTheBricksOfTheNextColumn) {
    BuildWithLasers(1);
    MonoBrick* column0 = PlaceBrick(0, 20, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* column1 = PlaceBrick(1, 20, World::IRON_BRICK_ENTRY, 1000);
    Step(25);
    const int32_t column0Hits = 1000 - column0->Health();
    // The beam stays on column 0 for the whole half second, with one hit on each step.
    EXPECT_EQ(column0Hits, 25);
    EXPECT_EQ(column1->Health(), 1000);
    Step(50);
    EXPECT_LT(column1->Health(), 1000);
    // More than 25 hits in the end show that the beam went on hitting column 0 before it moved
    // over.
    EXPECT_GT(1000 - column0->Health(), column0Hits);
}

TEST_F(LaserTest, ALaserTalentRestartsTheLasersAndAddsTheNextSlot) {
    BuildWithLasers(3);
    Step(40);
    // The laser must have left its start, or the restart could not be seen.
    ASSERT_NE(Laser(0)->gameObject()->Position(), Vector3(-5.11f, -7.67f, 0.0f));
    Laser(0)->LaserHead->Color(LaserSystemCtrl::POWER_ON_COLOR);

    GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, 4);
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_LASER);
    ASSERT_EQ(field->LaserCount(), 4);
    // After a restart laser 0 is one step's travel from its corner; without it, it would be
    // forty-one steps along.
    Step();
    // All three went back to their starts and move again together.
    EXPECT_NEAR(Laser(0)->gameObject()->Position().x, -5.11f + LaserSystemCtrl::SPEED * GameLoop::FIXED_DELTA,
                1e-3f);
    EXPECT_NEAR(Laser(1)->gameObject()->Position().x, 5.11f - LaserSystemCtrl::SPEED * GameLoop::FIXED_DELTA,
                1e-3f);
    EXPECT_EQ(Laser(3)->gameObject()->Rotation(), 90.0f);

    // The same level announced again must not add a laser.
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_LASER);
    EXPECT_EQ(field->LaserCount(), 4);
}

TEST_F(LaserTest, LasersKeepFiringInABossFightAndAMirroredBossShrugsThemOff) {
    BuildWithLasers(1);
    // A track only 0.01 long holds the beam at the middle of the field, so it stays on the boss.
    Laser(0)->SetTrack({0.0f, -7.67f}, {0.01f, -7.67f}, 0.0f);

    MonoBoss* boss = Fight(1001);
    ASSERT_NE(boss, nullptr);
    Tick(5);
    EXPECT_EQ(boss->Health(), HealthOf(1001) - 5 * Laser(0)->Power());
    // The first fight has to be left before the next one starts.
    World::LeaveBoss();

    boss = Fight(1003);
    ASSERT_NE(boss, nullptr);
    ImpactRecorder recorder;
    Tick(5);
    EXPECT_EQ(boss->Health(), HealthOf(1003));
    // A hit that takes no health is still posted, once for each tick.
    ASSERT_EQ(recorder.impacts.size(), 5u);
    EXPECT_EQ(recorder.impacts[0].Target, ImpactTarget::Boss);
    EXPECT_FALSE(recorder.impacts[0].NoFx);
}

}  // namespace
