/*
 * Taps points of the field and checks what a touch sets off: damage to bricks or the boss, rings,
 * flashes and coin labels, thawed balls and paused lasers. The tests build an empty field, place
 * their own targets and switch skills on through the shared values in GameData before they tap.
 * Effects come from pools, so they are counted by name while live, and time is stepped until they
 * have gone back. Held fingers and the area skill run from tables of cases.
 */
#include <cstdint>
#include <vector>

#include "ParamNames.h"
#include "battle/LaserSystemCtrl.h"
#include "battle/MonoClick.h"
#include "battle/MonoCoinPop.h"
#include "battle/MonoFlash.h"
#include "core/NotificationName.h"
#include "integration/boss/BossFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "unit/rules/PayloadRecorder.h"

namespace {

class TapTest : public BossFixture {};

TEST_F(TapTest, ATapHurtsTheBrickUnderTheFingerWithTheClickPowerAndShowsItsRing) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* neighbour = PlaceBrick(4, 10, World::IRON_BRICK_ENTRY, 100);
    GameData::TheProfile().ClickLevel = 7;

    Tap(CellCentre(3, 10));

    // Click level 7 takes 7 from 100; the neighbour in the next column stays whole.
    EXPECT_EQ(brick->Health(), 93);
    EXPECT_EQ(neighbour->Health(), 100);
    EXPECT_EQ(Live("Click"), 1);
    // Without the area skill the ring is still drawn as large as a ball.
    MonoClick* ring = nullptr;
    // Pooled rings that are at rest may turn up in the search too, so Recycled() sorts them out.
    // The loop keeps the last match, which is the only one, as the count above is 1.
    for (const auto& root : SceneManager::Roots(false)) {
        if (auto* click = root->GetComponentInChildren<MonoClick>(); click != nullptr && !click->Recycled()) {
            ring = click;
        }
    }
    ASSERT_NE(ring, nullptr);
    Step(30);
    // The scale is a diameter, hence twice the ball's radius; the thirty steps before let the ring
    // grow to it.
    EXPECT_NEAR(ring->gameObject()->LocalScale().x, 2.0f * World::BALL_RADIUS, 1e-4f);
    // The ring fades and goes back to the pool.
    Step(30);
    EXPECT_EQ(Live("Click"), 0);
}

/// The live copy of a pooled field effect, or null.
template <class T>
T* LiveEffect() {
    // A copy that is found may be one resting in its pool, so it has to be active as well. The
    // first match in the order of the roots wins, which is clear-cut only while a single copy is
    // live.
    for (const auto& root : SceneManager::Roots(false)) {
        std::vector<T*> found;
        root->GetComponentsInChildren<T>(found);
        for (T* effect : found) {
            if (effect->gameObject()->ActiveInHierarchy()) {
                return effect;
            }
        }
    }
    return nullptr;
}

TEST_F(TapTest, ATapThatHurtsABrickFlashesItAndShowsThePayRisingAndFading) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    brick->Greedy(3);
    GameData::TheProfile().ClickLevel = 7;
    const int64_t coins = GameData::TheProfile().Coin;

    Tap(CellCentre(3, 10));
    // Greedy 3 pays three coins for each point of damage: 7 × 3 = 21, the number the label shows
    // below.
    ASSERT_EQ(GameData::TheProfile().Coin - coins, 21);
    MonoFlash* flash = LiveEffect<MonoFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->gameObject()->Position(), brick->gameObject()->Position());
    EXPECT_GT(flash->Render->Color().a, 0.0f);
    MonoCoinPop* pop = LiveEffect<MonoCoinPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Label->Text(), "+21");
    // Kept now, because the label is compared with its own starting height after the steps.
    const float startY = pop->gameObject()->Position().y;
    EXPECT_GT(pop->gameObject()->Position().y, brick->gameObject()->Position().y);
    EXPECT_GE(Live("SparkSystem"), 1);

    Step(20);
    // After twenty steps the flash is over while the coin label is still rising and fading; after
    // fifty the label is gone too.
    EXPECT_EQ(Live("Flash"), 0);
    EXPECT_GT(pop->gameObject()->Position().y, startY);
    EXPECT_LT(pop->Label->Color().a, 1.0f);
    Step(30);
    EXPECT_EQ(Live("CoinPop"), 0);
}

TEST_F(TapTest, AFlashTakenBackForANewTapFadesForItsWholeTimeAgain) {
    BuildEmpty();
    // One wide tap flashes a full pool: five rows of eight bricks, all inside the blast.
    for (int32_t row = 4; row < 9; ++row) {
        for (int32_t col = 0; col < World::TOTAL_COL; ++col) {
            PlaceBrick(col, row, World::IRON_BRICK_ENTRY, 1000);
        }
    }
    // Row 20 lies far below the blast, so this brick is still unhurt when its own tap comes.
    MonoBrick* last = PlaceBrick(3, 20, World::IRON_BRICK_ENTRY, 1000);
    GameData::AreaClick() = 1;
    // At level 20 the explode ball's prime is 21, a radius of 21 × 0.32 × 0.8 = 5.376: enough to
    // reach all eight columns of the five rows.
    LauncherOf(World::EXPLODE_BALL_ENTRY).Prime = 20;
    Tap(CellCentre(3, 6));
    ASSERT_EQ(last->Health(), 1000);
    // Forty bricks hurt at once use up the whole pool, so a further flash has to be taken from one
    // still showing.
    ASSERT_EQ(Live("Flash"), MonoWorld::TAP_FX_CAPACITY);

    // Halfway through their fade, one more tap takes back the oldest flash for itself.
    Step(2);
    // Without the area skill the second tap hurts one brick and takes back just one flash.
    GameData::AreaClick() = 0;
    Tap(CellCentre(3, 20));
    ASSERT_LT(last->Health(), 1000);
    // The count stays at the capacity: the flash was reused, not added.
    ASSERT_EQ(Live("Flash"), MonoWorld::TAP_FX_CAPACITY);

    // The first forty have faded; the reused one is still showing, not ended by its old fade.
    Step(5);
    // Seven steps after the wide tap its flashes are over, but the reused one is only five steps
    // into its own fade.
    ASSERT_EQ(Live("Flash"), 1);
    MonoFlash* reused = LiveEffect<MonoFlash>();
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->gameObject()->Position(), last->gameObject()->Position());
    EXPECT_GT(reused->Render->Color().a, 0.0f);
    // Ten steps after its own tap the reused flash has ended as well.
    Step(5);
    EXPECT_EQ(Live("Flash"), 0);
}

TEST_F(TapTest, ATapThatHurtsNothingShowsOnlyItsRingAndTheMarginShowsNone) {
    BuildEmpty();
    // The brick stands two columns from the tap, so the field is not empty but nothing is hit.
    PlaceBrick(5, 10, World::IRON_BRICK_ENTRY, 100);
    Tap(CellCentre(3, 10));
    EXPECT_EQ(Live("Click"), 1);
    EXPECT_EQ(Live("Flash"), 0);
    EXPECT_EQ(Live("CoinPop"), 0);
    Step(60);
    // The first ring must be gone, or it would be counted with the taps below.
    ASSERT_EQ(Live("Click"), 0);

    // One unit past the edge of the field gives no ring, while 0.2 inside it, in the tap below,
    // does.
    Tap({-(MonoWorld::TOTAL_W / 2 + 1.0f), 0.0f});
    EXPECT_EQ(Live("Click"), 0);
    Tap({MonoWorld::TOTAL_W / 2 - 0.2f, 0.0f});
    EXPECT_EQ(Live("Click"), 1);
}

TEST_F(TapTest, ATapOnTheBossHurtsItWithTheClickPower) {
    BuildEmpty();
    MonoBoss* boss = Fight(1001);
    ASSERT_NE(boss, nullptr);
    GameData::TheProfile().ClickLevel = 40;
    Tap({0.5f, 0.5f});
    // Click level 40 takes 40 from the boss, the same rule as for a brick.
    EXPECT_EQ(boss->Health(), HealthOf(1001) - 40);
}

TEST_F(TapTest, ATapOverTheInterfaceDoesNothing) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    // Every point now counts as over the interface, so the position of the tap plays no part.
    Input::SetOverUiTest([](Vector2) { return true; });
    Tap(CellCentre(3, 10));
    EXPECT_EQ(brick->Health(), 100);
    EXPECT_EQ(Live("Click"), 0);
}

TEST_F(TapTest, ATapOnNothingStillShowsItsRingAndGathersTheShardsWithEndlessShard) {
    BuildEmpty();
    // Listening from before the first tap, so the empty list shows that a tap without the skill
    // posts nothing.
    PayloadRecorder<Vector2> assemble(NotificationName::NotifyAssemble);
    Tap({1.0f, 1.0f});
    EXPECT_EQ(Live("Click"), 1);
    EXPECT_TRUE(assemble.Payloads.empty());

    GameData::EndlessShard() = 1;
    Tap({1.0f, 1.0f});
    ASSERT_EQ(assemble.Payloads.size(), 1u);
    // The payload is the point tapped, where the shards are to gather.
    const Vector2 point = assemble.Payloads[0];
    EXPECT_NEAR(point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(point.y, 1.0f, 1e-4f);
}

struct HoldCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // 0 leaves the skill off, and then a held finger taps only once.
    int32_t continuousClick;
    float frameSeconds;
    /// Taps made by the end of each frame the finger is held, the touch-down frame first.
    std::vector<int32_t> taps;
};

class HoldTest : public TapTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, AHeldFingerRepeatsTheTapWheneverMoreThanTwoHundredthsOfASecondGathered) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 1000);
    GameData::ContinuousClick() = GetParam().continuousClick;
    // Pressing makes no tap yet; the first frame of the loop below is the touch-down frame.
    Input::PressFinger(Camera::Main().WorldToScreenPoint(Vector3(CellCentre(3, 10))).XY());
    for (size_t frame = 0; frame < GetParam().taps.size(); ++frame) {
        GameLoop::Frame(GetParam().frameSeconds);
        // Each tap takes 1 health, so the health lost is the number of taps. At 0.02 s a frame,
        // the first frame gathers exactly 0.02, which is not more than the limit; the second
        // reaches 0.04 and taps, and the count starts again from zero, giving 1, 2, 2, 3.
        EXPECT_EQ(1000 - brick->Health(), GetParam().taps[frame]) << "frame " << frame + 1;
    }
    // The finger is shared input state and would otherwise still be down afterwards.
    Input::ReleaseFinger();
}

// Each held frame adds its own length; the touch-down taps at once and its frame already counts.
// At 60 frames a second every second frame passes 0.02 s; at 30 every frame does, the touch-down
// frame included.
INSTANTIATE_TEST_SUITE_P(
    Frames, HoldTest,
    ::testing::Values(HoldCase{"WithoutTheSkill", 0, 1.0f / 60.0f, {1, 1, 1, 1, 1, 1}},
                      HoldCase{"SixtyFramesASecond", 1, 1.0f / 60.0f, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6}},
                      HoldCase{"FiftyFramesASecond", 1, 0.02f, {1, 2, 2, 3, 3, 4}},
                      HoldCase{"ThirtyFramesASecond", 1, 1.0f / 30.0f, {2, 3, 4, 5}}),
    [](const auto& info) { return info.param.name; });

// The two settings of a case, then whether each of the three bricks is expected to be hurt.
struct AreaCase {
    int32_t areaClick;
    int32_t explodePrime;
    bool centre;
    bool side;
    bool below;
};

class AreaClickTest : public TapTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaClickTest, TheAreaSkillWidensTheTapToTheExplodeBallsBlastRadius) {
    BuildEmpty();
    // Side neighbour's near edge 0.64 away, the brick two rows down 0.96 away.
    MonoBrick* centre = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* side = PlaceBrick(4, 10, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* below = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 100);
    GameData::AreaClick() = GetParam().areaClick;
    // Prime takes the level here. Levels 1, 2 and 3 give primes 2, 3 and 4 and radii of 0.512,
    // 0.768 and 1.024: the first stays short of the side brick at 0.64, the second reaches it but
    // not the lower one at 0.96, and the third reaches both. With the skill off, even level 5
    // widens nothing.
    LauncherOf(World::EXPLODE_BALL_ENTRY).Prime = GetParam().explodePrime;

    Tap(CellCentre(3, 10));

    // Only whether a brick was hurt is compared, not by how much.
    EXPECT_EQ(centre->Health() < 100, GetParam().centre);
    EXPECT_EQ(side->Health() < 100, GetParam().side);
    EXPECT_EQ(below->Health() < 100, GetParam().below);
}

// The explode ball's prime is 2 at level 1 and grows by 1 a level: radius prime × 0.32 × 0.8.
INSTANTIATE_TEST_SUITE_P(Radii, AreaClickTest,
                         ::testing::Values(AreaCase{0, 5, true, false, false},
                                           AreaCase{1, 1, true, false, false},
                                           AreaCase{1, 2, true, true, false},
                                           AreaCase{1, 3, true, true, true}),
                         [](const auto& info) {
                             return "AreaClick" + NumberName(info.param.areaClick) + "_Explode" +
                                    NumberName(info.param.explodePrime);
                         });

TEST_F(TapTest, ATapOnATappedFrozenBallThawsIt) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(1002, {2.0f, -3.0f}, {1.0f, 0.0f});
    ball->Frozen(true);
    Tap(PositionOf(ball));
    // Called without an argument, Frozen reads the state that the call above set.
    EXPECT_FALSE(ball->Frozen());
}

TEST_F(TapTest, AWallTapWithControlLaserPausesEveryLaserAndTheNextResumesThem) {
    // Set before the build, which places the lasers.
    GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, 2);
    BuildEmpty();
    ASSERT_EQ(field->LaserCount(), 2);
    GameData::ControlLaser() = 1;
    Step(10);

    // Just beyond the −5.11 where the emitters run, so the tap meets the wall and not the field.
    const Vector2 leftWall{-5.2f, 0.0f};
    Tap(leftWall);
    const Vector3 paused = field->Lasers()[0]->gameObject()->Position();
    Step(20);
    // Compared exactly: a paused laser must not move at all in twenty steps.
    EXPECT_EQ(field->Lasers()[0]->gameObject()->Position(), paused);

    Tap(leftWall);
    Step(20);
    EXPECT_NE(field->Lasers()[0]->gameObject()->Position(), paused);

    // A corner tap meets two walls: paused and resumed at once.
    const Vector3 before = field->Lasers()[1]->gameObject()->Position();
    Tap({-5.2f, -7.76f});
    Step(10);
    EXPECT_NE(field->Lasers()[1]->gameObject()->Position(), before);
}

TEST_F(TapTest, AWallTapWithoutControlLaserLeavesTheLasersMoving) {
    GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, 1);
    BuildEmpty();
    Tap({-5.2f, 0.0f});
    // Read after the tap, so the movement seen belongs to the steps that follow it.
    const Vector3 before = field->Lasers()[0]->gameObject()->Position();
    Step(10);
    EXPECT_NE(field->Lasers()[0]->gameObject()->Position(), before);
}

}  // namespace
