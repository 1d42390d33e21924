/*
 * Caps each effect pool at the copies already out, then deals a tap, an explosion and a wall
 * bounce, and checks that damage is unchanged while no pool hands out another copy. The caps must
 * be in place before the first hit, and the live counts noted then are compared again at the end.
 */
#include <cstdint>
#include <vector>

#include "battle/NotifyImpact.h"
#include "integration/boss/BossFixture.h"
#include "platform/ObjectPool.h"

namespace {

/// A field whose effect pools refuse every further copy: a refused effect is dropped, and the
/// hit that asked for it is dealt in full.
class PoolExhaustionTest : public BossFixture {
  protected:
    /// Holds the pool at what is out now, at least one copy, with no recycling.
    static void Exhaust(const Prefab* prefab, GameObject* parent) {
        // An empty pool first gets one copy, so the cap set below is at least 1.
        if (ObjectPool::LiveCount(*prefab) == 0) {
            ASSERT_NE(ObjectPool::Spawn(*prefab, parent), nullptr);
        }
        ObjectPool::SetCapacity(*prefab, ObjectPool::LiveCount(*prefab), false);
        // Proves the cap holds before the test relies on it. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(ObjectPool::Spawn(*prefab, parent), nullptr);
    }
};

TEST_F(PoolExhaustionTest, HitsLandInFullWhileEveryEffectPoolRefuses) {
    BuildEmpty();
    MonoBrick* tapped = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    MonoBrick* splashed = PlaceBrick(4, 10, World::IRON_BRICK_ENTRY, 1000);
    MonoBall* exploder = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    exploder->Power(100);
    exploder->Prime(5);
    MonoBall* divider = PlaceBall(World::DIVIDE_BALL_ENTRY, {0.0f, -6.0f}, {-1.0f, 1.0f});
    divider->Prime(3);
    // The tap's damage comes from this level: 100 - 7 = 93.
    GameData::TheProfile().ClickLevel = 7;

    GameObject* effects = field->gameObject()->Parent();
    const std::vector<std::pair<const Prefab*, GameObject*>> pools = {
        {field->ClickTemplate, effects},   {field->SparkSystemTemplate, effects},
        {field->FlashTemplate, effects},   {field->CoinPopTemplate, effects},
        {field->ExplodeTemplate, effects}, {field->ShardTemplate, field->gameObject()},
    };
    std::vector<int32_t> before;
    for (const auto& [prefab, parent] : pools) {
        Exhaust(prefab, parent);
        before.push_back(ObjectPool::LiveCount(*prefab));
    }

    Tap(CellCentre(3, 10));
    EXPECT_EQ(tapped->Health(), 93);

    field->Explode(exploder, CellCentre(3, 10));
    // The blast is centred on the neighbouring cell and takes 25 from this brick, a quarter of the
    // ball's power of 100: 1000 - 25 = 975.
    EXPECT_EQ(splashed->Health(), 975);

    NotifyImpact bounce;
    bounce.Source = ImpactSource::Ball;
    bounce.Target = ImpactTarget::Wall;
    bounce.Ball = divider;
    bounce.Point = PositionOf(divider);
    // A wall hit has no brick whose health could be checked, so the pool counts below are its only
    // check.
    field->Impact(bounce);

    for (size_t i = 0; i < pools.size(); ++i) {
        EXPECT_EQ(ObjectPool::LiveCount(*pools[i].first), before[i]) << pools[i].first->name;
    }
}

}  // namespace
