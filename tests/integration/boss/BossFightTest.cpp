/*
 * Plays boss fights on a real battle field and checks what hits, ticks and the end of a fight do
 * to the boss, the bricks and the profile. A test builds a field, starts a fight with Fight, hurts
 * the boss by a posted impact, a finger tap or a direct Hurt, and moves cooldowns on with Tick.
 * Expected numbers mostly come from HealthOf and TicksOf, so they follow the built table and the
 * rounding of the tick timer. Field, profile, skill values and random generator are shared state,
 * so skills are set and start values noted ahead of the step they concern.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/Ability.h"
#include "battle/Impact.h"
#include "battle/Layer.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/CC.h"
#include "core/CounterKey.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "integration/boss/BossFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "unit/rules/PayloadRecorder.h"
#include "util/GameHelper.h"

namespace {

// Bosses of the built table by what they bring.
constexpr int32_t PLAIN_BOSS = 1001;   // one life, no ability
constexpr int32_t CURE_BOSS = 1002;    // cure
constexpr int32_t MIRROR_BOSS = 1003;  // two lives, mirror
constexpr int32_t SHIELD_BOSS = 1005;  // shield
constexpr int32_t LIMIT_BOSS = 1007;   // cure and limit
constexpr int32_t FIVE_LIVES_BOSS = 1014;

class BossFightTest : public BossFixture {
  protected:
    /// A hit on the boss from a source without a ball, as a tap or a laser posts it.
    void Hit(ImpactSource source, int32_t power, bool noFx = false) {
        // Takes the boss the field holds at the moment of the call, so a fight must be running.
        // Posting over the bus makes the listeners' handling of an impact part of the test, which
        // a direct Hurt leaves out.
        NotifyImpact notify;
        notify.Source = source;
        notify.Target = ImpactTarget::Boss;
        notify.Boss = field->Boss();
        notify.Power = power;
        notify.NoFx = noFx;
        NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    }
};

TEST_F(BossFightTest, ASummonedBossReplacesTheBricksAtTheCentreAndTheProfileIsSaved) {
    BuildEmpty();
    PlaceBrick(2, 2, World::IRON_BRICK_ENTRY, 10);
    // Read after the field is built and the brick placed, so the difference below counts just the
    // saves made by the summon.
    const int64_t saves = GameHelper::SaveCount();

    MonoBoss* boss = Fight(PLAIN_BOSS);

    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(World::BossFighting());
    EXPECT_TRUE(field->Bricks().empty());
    EXPECT_EQ(boss->gameObject()->Position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(boss->gameObject()->CompareTag(Tag::Boss));
    EXPECT_EQ(boss->gameObject()->Layer(), Layer::Brick);
    EXPECT_EQ(boss->Health(), HealthOf(PLAIN_BOSS));
    EXPECT_EQ(boss->Lives(), 1);
    EXPECT_EQ(boss->HealthText->Text(), GameHelper::ShortNumber(HealthOf(PLAIN_BOSS)));
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    // No ability: every ability icon hidden.
    for (SpriteRenderer* icon : boss->AbilityIcon) {
        EXPECT_FALSE(icon->gameObject()->ActiveSelf());
    }
}

TEST_F(BossFightTest, AFightWonPaysOneMedalAdvancesTheBossIndexAndRebuildsTheLevel) {
    BuildEmpty();
    Profile& profile = GameData::TheProfile();
    const int64_t medals = profile.Medals;
    const int32_t level = profile.Level;
    MonoBoss* boss = Fight(PLAIN_BOSS);
    ASSERT_NE(boss, nullptr);

    // A tap of exactly the boss's health, through the input service.
    profile.ClickLevel = HealthOf(PLAIN_BOSS);
    const int64_t saves = GameHelper::SaveCount();
    // The tap takes the one life this boss has, so the fight ends inside this call. From here on
    // the test asks the field and the profile and no longer uses the boss pointer.
    Tap({0.0f, 0.0f});

    EXPECT_EQ(profile.Medals, medals + 1);
    EXPECT_EQ(profile.BossIndex, 1);
    EXPECT_EQ(profile.Counters.at(CounterKey::BOSS_BRICK_COUNT), 1);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(field->Boss(), nullptr);
    // Winning rebuilds the level that was being played: the bricks come back but the level number
    // must not move.
    EXPECT_EQ(profile.Level, level);
    EXPECT_FALSE(field->Bricks().empty());
    EXPECT_GE(GameHelper::SaveCount(), saves + 1);
}

TEST_F(BossFightTest, AnOverkillTakesOnlyTheLifeLeftAndALostLifeReshufflesThePercentages) {
    BuildEmpty();
    MonoBoss* boss = Fight(MIRROR_BOSS);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->Lives(), 2);
    // A copy, because losing a life reorders the boss's own list.
    const std::array<int32_t, 6> before = boss->Balls();
    // Copies the generator in the state the hit will find it. Shuffling with the copy predicts the
    // new order without drawing from the shared generator; a draw between here and the hit would
    // spoil the prediction.
    RandomX copy = World::Random();
    const std::vector<int32_t> expected =
        GameHelper::ConfuseList(std::vector<int32_t>(before.begin(), before.end()), copy);

    // Far more than one life holds. The surplus must not reach the second life, which starts at
    // full health.
    Hit(ImpactSource::Click, 10'000'000);

    EXPECT_EQ(boss->Lives(), 1);
    EXPECT_EQ(boss->Health(), HealthOf(MIRROR_BOSS));
    EXPECT_TRUE(boss->Alive());
    EXPECT_EQ(std::vector<int32_t>(boss->Balls().begin(), boss->Balls().end()), expected);
    // Sorted copies show that the same six percentages are still there and that just their order
    // has changed.
    std::array<int32_t, 6> sortedBefore = before;
    std::array<int32_t, 6> sortedAfter = boss->Balls();
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore);
    EXPECT_TRUE(boss->LivesIcon[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(boss->LivesIcon[1]->gameObject()->ActiveSelf());
    // Equal seeds mean the hit moved the shared generator exactly as far as one shuffle does.
    EXPECT_EQ(World::Random().Seed(), copy.Seed());
}

TEST_F(BossFightTest, BallDamageFollowsTheKindsPercentAndCountsOnlyWhatWasTaken) {
    BuildEmpty();
    MonoBoss* boss = Fight(MIRROR_BOSS);  // normal 100 %, explode 50 %, sniper 150 %
    ASSERT_NE(boss, nullptr);
    Profile& profile = GameData::TheProfile();
    const int32_t full = HealthOf(MIRROR_BOSS);

    // 101 at 50 % is 50.5 and the fraction is dropped, so 50 is taken. The counter grows by the
    // same 50, not by the power of 101.
    boss->Hurt(Impact(ImpactSource::Ball, 1002, 101), false);
    EXPECT_EQ(boss->Health(), full - 50);
    EXPECT_EQ(profile.Counters.at(CounterKey::EXPLODE_BALL_DAMAGE), 50);

    // At 0 no draw can make the sniper hit critical, so 10 at 150 % stays 15 whatever the seed.
    GameData::Crit() = 0;
    boss->Hurt(Impact(ImpactSource::Ball, 1003, 10), false);
    EXPECT_EQ(boss->Health(), full - 50 - 15);

    // A final hit ignores the percentage; infection multiplies only non-final hits.
    boss->Infect(3);
    // Final, so the 10 is neither halved by the percentage nor tripled by the infection: 50 + 15 +
    // 10 = 75 taken so far.
    boss->Hurt(Impact(ImpactSource::Ball, 1002, 10), true);
    EXPECT_EQ(boss->Health(), full - 75);
    // Not final: 10 at 50 % is 5, and the infection makes it 5 × 3 = 15, which brings the total to
    // 90.
    boss->Hurt(Impact(ImpactSource::Ball, 1002, 10), false);
    EXPECT_EQ(boss->Health(), full - 90);
    // An infected boss shows its health between two # signs.
    EXPECT_EQ(boss->HealthText->Text(), "#" + GameHelper::ShortNumber(full - 90) + "#");
}

TEST_F(BossFightTest, ASniperHitDrawsOnceForItsCriticalAndNormalBallsTakeTheGiantKiller) {
    BuildEmpty();
    MonoBoss* boss = Fight(MIRROR_BOSS);  // normal 100 %, sniper 150 %
    ASSERT_NE(boss, nullptr);

    // Each sniper hit takes one draw of 0..99 and is critical below the skill's value.
    for (const int32_t crit : {100, 0}) {
        // At 100 every draw of 0..99 lies below the value and at 0 none does, so both outcomes are
        // certain without fixing the seed.
        GameData::Crit() = crit;
        // A copy moved on by one draw. It matches the shared generator afterwards if the hit drew
        // exactly once, and that must hold even when a critical is impossible.
        RandomX expected = World::Random();
        expected.Range(0, 100);
        const int32_t health = boss->Health();
        boss->Hurt(Impact(ImpactSource::Ball, 1003, 10), false);
        EXPECT_EQ(health - boss->Health(), crit > 0 ? 15 * World::SNIPER_CRIT_MULTIPLE : 15)
            << "crit " << crit;
        EXPECT_EQ(World::Random().Seed(), expected.Seed());
    }

    // Other sources take their power as it is and draw nothing.
    GameData::Crit() = 100;
    const int32_t seed = World::Random().Seed();
    const int32_t health = boss->Health();
    boss->Hurt(Impact(ImpactSource::Click, 0, 10), false);
    EXPECT_EQ(health - boss->Health(), 10);
    EXPECT_EQ(World::Random().Seed(), seed);

    // A normal ball's 7 at 100 % is tripled to 21. The health was noted before the click above,
    // hence the sum 10 + 21.
    GameData::GiantKiller() = 3;
    boss->Hurt(Impact(ImpactSource::Ball, 1001, 7), false);
    EXPECT_EQ(health - boss->Health(), 10 + 21);
}

TEST_F(BossFightTest, SolidarityWithOneNormalBallDealsNothingToTheBoss) {
    BuildEmpty();
    MonoBoss* boss = Fight(PLAIN_BOSS);
    ASSERT_NE(boss, nullptr);
    GameData::Solidarity() = 1;
    // One ball gives a factor of 0 and four balls give 2, so a power of 500 deals 0 and then 1000.
    // The count is read at the hit, so changing the launcher between the two calls is enough.
    LauncherOf(1001).Count = 1;
    boss->Hurt(Impact(ImpactSource::Ball, 1001, 500), false);
    EXPECT_EQ(boss->Health(), HealthOf(PLAIN_BOSS));
    LauncherOf(1001).Count = 4;
    boss->Hurt(Impact(ImpactSource::Ball, 1001, 500), false);
    EXPECT_EQ(boss->Health(), HealthOf(PLAIN_BOSS) - 1000);
}

TEST_F(BossFightTest, TheLimitLosesTheFightAfterOneHundredEightySecondsOfTicksAndPaysNothing) {
    BuildEmpty();
    MonoBoss* boss = Fight(LIMIT_BOSS);
    ASSERT_NE(boss, nullptr);
    const int64_t medals = GameData::TheProfile().Medals;

    // The cap of 20,000 ticks keeps a fight that fails to end from hanging the test.
    const int32_t ticks = TicksUntilFightEnds(20'000);

    // TicksOf subtracts one tick at a time in floating point, as the boss does. Dividing the
    // seconds by the tick length could differ by a tick through rounding.
    EXPECT_EQ(ticks, TicksOf(Ability::LIMIT_CD));
    // 180 seconds at 0.02 s a tick are 9000 ticks; the lower bound leaves room for ticks added by
    // rounding.
    EXPECT_GE(ticks, 9000);
    EXPECT_EQ(field->Boss(), nullptr);
    EXPECT_EQ(GameData::TheProfile().Medals, medals);
    EXPECT_EQ(GameData::TheProfile().BossIndex, 0);
    EXPECT_FALSE(field->Bricks().empty());
}

TEST_F(BossFightTest, CureHealsThreePercentOnItsCooldownAndStopsAtFullHealth) {
    BuildEmpty();
    MonoBoss* boss = Fight(CURE_BOSS);
    ASSERT_NE(boss, nullptr);
    const int32_t cure = TicksOf(Ability::CURE_CD);
    const int32_t full = HealthOf(CURE_BOSS);
    // The division comes first and drops the remainder: a full health of 1050 would give 10 × 3 =
    // 30, not 31.
    const int32_t heal = full / 100 * 3;

    // A twentieth is 5 %, more than one cure gives back, so the whole heal shows without being cut
    // off at full health.
    Hit(ImpactSource::Click, full / 20);
    // One tick short of the cooldown nothing may have healed yet; the single tick after it brings
    // the cure.
    Tick(cure - 1);
    EXPECT_EQ(boss->Health(), full - full / 20);
    Tick();
    EXPECT_EQ(boss->Health(), full - full / 20 + heal);

    // Near full health the cure stops at full; at full it changes nothing.
    Hit(ImpactSource::Click, full / 200);
    // The boss is now about 5 − 3 + 0.5 = 2.5 % down, less than the 3 % of a cure, so this heal
    // has to be cut off at full.
    Tick(TicksOf(Ability::CURE_CD));
    EXPECT_EQ(boss->Health(), full);
    Tick(TicksOf(Ability::CURE_CD));
    EXPECT_EQ(boss->Health(), full);
    // Healing at full health must not spill over into another life.
    EXPECT_EQ(boss->Lives(), 1);
}

TEST_F(BossFightTest, TheCountdownShowsWholeSecondsLeftAndMirrorHasNone) {
    BuildEmpty();
    MonoBoss* boss = Fight(1014);  // mirror, cure, limit, freeze
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->Abilities().size(), 4u);
    // One tick takes the timers just below their start value. The limit then has 180 − 0.02 =
    // 179.98 seconds left, which shows as 02:59 because the fraction is dropped.
    Tick();
    EXPECT_FALSE(boss->AbilityTimer[0]->gameObject()->ActiveSelf());
    EXPECT_EQ(boss->AbilityTimer[1]->Text(), "00:09");
    EXPECT_EQ(boss->AbilityTimer[2]->Text(), "02:59");
    // Icons sit in a row centred on the boss.
    EXPECT_FLOAT_EQ(boss->AbilityIcon[0]->gameObject()->LocalPosition().x, -1.5f * MonoBoss::ABILITY_GAP);
    // Four icons stand at −1.5, −0.5, 0.5 and 1.5 gaps, so their middle is the boss. The fifth
    // slot has no ability to show.
    EXPECT_FLOAT_EQ(boss->AbilityIcon[3]->gameObject()->LocalPosition().x, 1.5f * MonoBoss::ABILITY_GAP);
    EXPECT_FALSE(boss->AbilityIcon[4]->gameObject()->ActiveSelf());
}

TEST_F(BossFightTest, HiddenPercentagesAreTheNeutralOnesAndTheOthersAreColouredBySide) {
    BuildEmpty();
    MonoBoss* boss = Fight(MIRROR_BOSS);  // 100, 50, 150, 100, 100, 100
    ASSERT_NE(boss, nullptr);
    // Shown percentages fill the slots from the front. Slot 0 therefore holds the 50 % of the
    // second ball kind, because the first kind is at 100 % and is skipped.
    EXPECT_EQ(boss->BallsPercent[0]->Text(), "50%");
    EXPECT_EQ(boss->BallsPercent[0]->Color(), CC::RED_GRAY);
    EXPECT_EQ(boss->BallsPercent[1]->Text(), "150%");
    EXPECT_EQ(boss->BallsPercent[1]->Color(), CC::GREEN_GRAY);
    for (size_t j = 2; j < boss->BallsIcon.size(); ++j) {
        EXPECT_FALSE(boss->BallsIcon[j]->gameObject()->ActiveSelf());
    }
    // Two icons are shown, so they stand half a gap to either side of the centre.
    EXPECT_FLOAT_EQ(boss->BallsIcon[0]->gameObject()->LocalPosition().x, -0.5f * MonoBoss::BALL_GAP);
}

TEST_F(BossFightTest, TheHealthBarShrinksTowardsItsLeftEnd) {
    BuildEmpty();
    MonoBoss* boss = Fight(PLAIN_BOSS);
    ASSERT_NE(boss, nullptr);
    const int32_t full = HealthOf(PLAIN_BOSS);
    Hit(ImpactSource::Click, full / 4);
    const float width =
        static_cast<float>(full - full / 4) * MonoBoss::FULL_BAR_WIDTH / static_cast<float>(full);
    EXPECT_EQ(boss->HealthBar->Size(), Vector2(width, MonoBoss::FULL_BAR_HEIGHT));
    // The bar is drawn around its middle, so it moves left by half of what it lost. At three
    // quarters of a full width W the middle is at −0.125 W and the left end at −0.125 W − 0.375 W
    // = −0.5 W, where it was at full health.
    EXPECT_EQ(boss->HealthBar->gameObject()->LocalPosition(),
              Vector3((width - MonoBoss::FULL_BAR_WIDTH) * 0.5f, 0.0f, -1.0f));
}

TEST_F(BossFightTest, MirrorTurnsLasersAwayButTheirHitStillShows) {
    BuildEmpty();
    MonoBoss* boss = Fight(MIRROR_BOSS);
    ASSERT_NE(boss, nullptr);
    const int32_t sparks = Live("SparkSystem");

    Hit(ImpactSource::Laser, 500);
    EXPECT_EQ(boss->Health(), HealthOf(MIRROR_BOSS));
    EXPECT_EQ(Live("SparkSystem"), sparks + 1);
    // The same laser with effects switched off adds no spark, so the count stays at the one from
    // the hit before.
    Hit(ImpactSource::Laser, 500, true);
    EXPECT_EQ(Live("SparkSystem"), sparks + 1);
    // Taps still hurt a mirrored boss.
    Hit(ImpactSource::Click, 500);
    EXPECT_EQ(boss->Health(), HealthOf(MIRROR_BOSS) - 500);
}

TEST_F(BossFightTest, TheShieldRingTurnsPointFourDegreesEachTickAndIsRebuiltEveryThirtySeconds) {
    BuildEmpty();
    MonoBoss* boss = Fight(SHIELD_BOSS);
    ASSERT_NE(boss, nullptr);

    // The ring is raised at once: twelve bricks with 1 % of the boss's health.
    const int32_t full = HealthOf(SHIELD_BOSS);
    ASSERT_EQ(field->Bricks().size(), 12u);
    for (int32_t i = 0; i < 12; ++i) {
        MonoBrick* brick = field->Bricks()[i];
        EXPECT_EQ(brick->Index(), i);
        EXPECT_EQ(brick->Health(), full / 100);
        EXPECT_EQ(brick->Entry(), World::IRON_BRICK_ENTRY);
    }

    for (int32_t tick = 0; tick < 25; ++tick) {
        const float degree = boss->ShieldDegree();
        Tick();
        EXPECT_FLOAT_EQ(boss->ShieldDegree(), degree + Ability::SHIELD_DELTA);
        // The field turns the ring before the boss advances it within a tick.
        for (MonoBrick* brick : field->Bricks()) {
            // Bricks stand 30 degrees apart on a circle of radius 4. With the ring at 0 degrees,
            // brick 0 is at (4, 0) turned by −90, and brick 3 is at (0, 4) with no turn.
            const float a = (degree + static_cast<float>(brick->Index()) * 30.0f) * DEG2RAD;
            const Vector3 position = brick->gameObject()->Position();
            EXPECT_NEAR(position.x, 4.0f * std::cos(a), 1e-5f);
            EXPECT_NEAR(position.y, 4.0f * std::sin(a), 1e-5f);
            EXPECT_NEAR(brick->gameObject()->Rotation(), degree + brick->Index() * 30.0f - 90.0f, 1e-4f);
        }
    }

    // A destroyed shield brick ends no level; the next ring replaces what is left.
    const int32_t level = GameData::TheProfile().Level;
    // Lowers the boss's health so that the next ring must differ from the first. With a full
    // health of 10,000 the new bricks would have 9000 / 100 = 90 instead of 100.
    Hit(ImpactSource::Click, full / 10);
    MonoBrick* first = field->Bricks()[0];
    // Exactly the health the brick was raised with, so this one hit breaks it.
    first->Hurt(Impact(ImpactSource::Click, 0, full / 100), true);
    EXPECT_EQ(field->Bricks().size(), 11u);
    EXPECT_EQ(GameData::TheProfile().Level, level);

    // The loop above already used 25 ticks of the cooldown and one more is held back, so the
    // broken ring must still stand here and be replaced by the very next tick.
    Tick(TicksOf(Ability::SHIELD_CD) - 25 - 1);
    EXPECT_EQ(field->Bricks().size(), 11u);
    Tick();
    ASSERT_EQ(field->Bricks().size(), 12u);
    EXPECT_EQ(field->Bricks()[0]->Health(), (full - full / 10) / 100);
}

TEST_F(BossFightTest, AHitThatEndsALifeLeavesTheRefilledLifeUnhurtSoItNeitherSparksNorInfects) {
    BuildEmpty();
    GameData::Dot() = 1;
    GameData::EnhanceCorrosion() = 3;
    MonoBoss* boss = Fight(MIRROR_BOSS);  // two lives; plague at 100 %
    ASSERT_NE(boss, nullptr);
    const int32_t full = HealthOf(MIRROR_BOSS);
    MonoBall* ball = PlaceBall(World::PLAGUE_BALL_ENTRY, {-3.0f, -5.0f}, {0.0f, 1.0f});
    const int32_t sparks = Live("SparkSystem");
    NotifyImpact notify;
    notify.Source = ImpactSource::Ball;
    notify.Target = ImpactTarget::Boss;
    notify.Boss = boss;
    notify.Ball = ball;

    // At 100 % this is exactly the first life. The boss goes on with a full second life, so its
    // health is no lower than before the hit, and neither spark nor infection may follow.
    notify.Power = full;
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    ASSERT_EQ(boss->Lives(), 1);
    EXPECT_EQ(boss->Health(), full);
    EXPECT_EQ(Live("SparkSystem"), sparks);
    EXPECT_FALSE(boss->Dot());
    EXPECT_EQ(boss->HealthText->Text(), GameHelper::ShortNumber(full));

    // A hit that leaves health below where it was sparks and infects.
    notify.Power = 100;
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    EXPECT_LT(boss->Health(), full);
    EXPECT_EQ(Live("SparkSystem"), sparks + 1);
    EXPECT_TRUE(boss->Dot());
}

TEST_F(BossFightTest, TheBlastOfAHitThatWinsTheFightFallsOnTheRingNotOnTheRebuiltLevel) {
    BuildEmpty();
    MonoBoss* boss = Fight(SHIELD_BOSS);  // explode balls at 150 %
    ASSERT_NE(boss, nullptr);
    // Each hit takes one full life until the last is left. The loop ends just because a hit of
    // that size costs a life.
    while (boss->Lives() > 1) {
        Hit(ImpactSource::Click, HealthOf(SHIELD_BOSS));
    }
    Hit(ImpactSource::Click, HealthOf(SHIELD_BOSS) - 1);
    ASSERT_EQ(boss->Lives(), 1);
    ASSERT_EQ(boss->Health(), 1);
    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {-3.0f, -5.0f}, {0.0f, 1.0f});
    // A blast over the whole ring, strong enough to break any brick of the level.
    ball->Prime(20);
    ball->Power(100);
    NotifyImpact notify;
    notify.Source = ImpactSource::Ball;
    notify.Target = ImpactTarget::Boss;
    notify.Boss = boss;
    notify.Ball = ball;
    // The power of 100 at 150 % would be 150, but the boss has 1 health left, so the damage
    // counter gains 1 from it and 25 from each of the twelve ring bricks, 301 in all.
    notify.Power = ball->Power();
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);

    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(field->Boss(), nullptr);
    // The ring took the blast and left with the boss; the level built after the hit is whole.
    EXPECT_EQ(GameData::TheProfile().Counters.at(CounterKey::EXPLODE_BALL_DAMAGE), 1 + 12 * 25);
    // More than twelve bricks cannot be the ring. Each of them must still have the health a brick
    // of this level starts with, so no part of the blast reached them.
    ASSERT_GT(field->BrickCount(), 12);
    for (const MonoBrick* brick : field->Bricks()) {
        EXPECT_EQ(brick->Health(), GameData::TheProfile().Level);
    }
}

TEST_F(BossFightTest, ShieldBricksOfAWeakBossHaveNoHealth) {
    BuildEmpty();
    MonoBoss* boss = Fight(SHIELD_BOSS);
    ASSERT_NE(boss, nullptr);
    // Leaves 99 health, and a hundredth of that is 0 in whole numbers.
    Hit(ImpactSource::Click, HealthOf(SHIELD_BOSS) - 99);
    // Raises a ring directly instead of waiting for the cooldown. Finding twelve bricks and not
    // twenty-four shows that it replaces the ring already there.
    field->Shield();
    ASSERT_EQ(field->Bricks().size(), 12u);
    EXPECT_EQ(field->Bricks()[0]->Health(), 0);
}

TEST_F(BossFightTest, LeavingDestroysTheBossAndRebuildsTheCurrentLevelWithoutReward) {
    Build();
    // Counted before the fight, because a summon clears the level's bricks.
    const int32_t bricks = field->BrickCount();
    const int64_t medals = GameData::TheProfile().Medals;
    ASSERT_NE(Fight(SHIELD_BOSS), nullptr);
    World::LeaveBoss();
    EXPECT_EQ(field->Boss(), nullptr);
    EXPECT_EQ(field->BrickCount(), bricks);
    EXPECT_EQ(GameData::TheProfile().Medals, medals);
    // The old ring's tick no longer turns anything.
    Tick();
    EXPECT_EQ(field->BrickCount(), bricks);
}

TEST_F(BossFightTest, TheLastLifeOfAFiveLivesBossEndsTheFightOnce) {
    BuildEmpty();
    MonoBoss* boss = Fight(FIVE_LIVES_BOSS);
    ASSERT_NE(boss, nullptr);
    // Listens from after the summon, so what it records comes from the hits below.
    PayloadRecorder<bool> destroyed(NotificationName::NotifyDestroyBoss);
    for (int32_t life = 0; life < 5; ++life) {
        EXPECT_EQ(boss->Lives(), 5 - life);
        // Much more than one life holds, yet the surplus is lost each time, so five lives take
        // five hits.
        boss->Hurt(Impact(ImpactSource::Click, 0, 350'000'000), true);
    }
    EXPECT_EQ(destroyed.Payloads, std::vector<bool>{true});
    EXPECT_FALSE(boss->Alive());
    // A hit on the beaten boss must not announce its end again or move the boss index a second
    // time.
    boss->Hurt(Impact(ImpactSource::Click, 0, 1), true);
    EXPECT_EQ(destroyed.Payloads.size(), 1u);
    EXPECT_EQ(GameData::TheProfile().BossIndex, 1);
}

TEST_F(BossFightTest, ABeatenBossLeavesTheFieldWithTheBusOff) {
    BuildEmpty();
    MonoBoss* boss = Fight(PLAIN_BOSS);
    ASSERT_NE(boss, nullptr);
    NotifyImpact tap;
    tap.Source = ImpactSource::Click;
    tap.Target = ImpactTarget::Boss;
    tap.Boss = boss;
    tap.Power = HealthOf(PLAIN_BOSS);
    tap.Point = PositionOf(boss);

    // With the bus off no notification can help, so the field has to remove the boss and finish
    // the fight through direct calls.
    NotificationCenter::Instance().Enabled(false);
    field->Impact(tap);
    // Switched on again before the checks, because the centre is one shared instance and would
    // otherwise stay off for whatever uses it next.
    NotificationCenter::Instance().Enabled(true);

    EXPECT_EQ(field->Boss(), nullptr);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(GameData::TheProfile().BossIndex, 1);
}

}  // namespace
