#include <string>
#include <tuple>

#include "BattleFixture.h"
#include "battle/MonoShard.h"
#include "core/CounterKey.h"
#include "platform/ObjectPool.h"

namespace {

/// What reaches the brick from its two sides in one step.
enum class Hitter { ExplodeBall, Shard };

std::string HitterName(Hitter hitter) {
    return hitter == Hitter::ExplodeBall ? "ExplodeBalls" : "Shards";
}

int64_t Counter(int32_t key) {
    auto it = GameData::TheProfile().Counters.find(key);
    return it == GameData::TheProfile().Counters.end() ? 0 : it->second;
}

}  // namespace

/// Two hitters reach a one-health brick from either side in the same step: the first report
/// breaks it, and the second still gets what follows a hit (the blast, the spent shard and its
/// coins) without hurting or paying for the brick again.
class SameStepHitsTest : public OnBackend<std::tuple<PhysicsBackend, Hitter>> {};

INSTANTIATE_TEST_SUITE_P(Backends, SameStepHitsTest,
                         ::testing::Combine(PHYSICS_BACKENDS,
                                            ::testing::Values(Hitter::ExplodeBall, Hitter::Shard)),
                         [](const auto& info) {
                             return BackendName(std::get<0>(info.param)) +
                                    HitterName(std::get<1>(info.param));
                         });

TEST_P(SameStepHitsTest, TheSecondHitOnABrickTheFirstBrokeStillFollowsThroughAndPaysNothing) {
    const Hitter hitter = std::get<1>(GetParam());
    BuildEmpty();
    GameData::RecycleShard() = 1;
    MonoBrick* target = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    // A strong brick far away keeps the level going, so nothing else is built meanwhile.
    PlaceBrick(0, 0, World::IRON_BRICK_ENTRY, 1000);
    World::IronBrickCount() = 2;
    const Vector2 cell = CellCentre(3, 12);
    // Each starts a little short of one side face, heading for it: both touch within one step.
    const float reach = MonoWorld::BRICK_W / 2 + 0.02f;
    constexpr float SHARD_REACH = 0.08f;
    if (hitter == Hitter::ExplodeBall) {
        for (float side : {-1.0f, 1.0f}) {
            MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY,
                                       {cell.x + side * (reach + World::BALL_RADIUS), cell.y}, {-side, 0.0f});
            ball->Power(8);
            ball->Speed(10.0f);
        }
    } else {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* object = ObjectPool::Spawn(*field->ShardTemplate, field->gameObject());
            object->Position({cell.x + side * (reach + SHARD_REACH), cell.y, 0.0f});
            object->GetComponent<MonoShard>()->Init(10.0f, 8);
            object->GetComponent<Rigidbody2D>()->Velocity({-side * 10.0f, 0.0f});
        }
    }
    const int64_t coins = GameData::TheProfile().Coin;

    Tick();

    ASSERT_TRUE(target->Recycled());
    if (hitter == Hitter::ExplodeBall) {
        EXPECT_EQ(ObjectPool::LiveCount(*field->ExplodeTemplate), 2);
        // The one health of the brick, once; the blasts (8 × 25 / 100) find no brick left.
        EXPECT_EQ(Counter(CounterKey::EXPLODE_BALL_DAMAGE), 1);
        EXPECT_EQ(GameData::TheProfile().Coin - coins, 1);
    } else {
        EXPECT_EQ(ObjectPool::LiveCount(*field->ShardTemplate), 0);
        EXPECT_EQ(Counter(CounterKey::DIVIDE_BALL_DAMAGE), 1);
        // The brick's one coin, and each spent shard's power.
        EXPECT_EQ(GameData::TheProfile().Coin - coins, 1 + 2 * 8);
    }
}

// Two shards on the last brick of a level: the level it finishes is built at once from the pool,
// maybe from the very object the second report is about. That report must find no brick, not
// the new one (a blast would land on the next level's bricks by the rules, so shards show it).
using LastBrickHitsTest = OnBackend<PhysicsBackend>;

INSTANTIATE_TEST_SUITE_P(Backends, LastBrickHitsTest, PHYSICS_BACKENDS, BackendNamer());

TEST_P(LastBrickHitsTest, TheSecondShardOnTheLastBrickLeavesTheNextLevelUntouched) {
    BuildEmpty();
    PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1);
    World::IronBrickCount() = 1;
    const int32_t level = GameData::TheProfile().Level;
    const Vector2 cell = CellCentre(3, 12);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* object = ObjectPool::Spawn(*field->ShardTemplate, field->gameObject());
        object->Position({cell.x + side * (MonoWorld::BRICK_W / 2 + 0.1f), cell.y, 0.0f});
        object->GetComponent<MonoShard>()->Init(10.0f, 8);
        object->GetComponent<Rigidbody2D>()->Velocity({-side * 10.0f, 0.0f});
    }

    Tick();

    ASSERT_EQ(GameData::TheProfile().Level, level + 1);
    EXPECT_EQ(ObjectPool::LiveCount(*field->ShardTemplate), 0);
    EXPECT_EQ(Counter(CounterKey::DIVIDE_BALL_DAMAGE), 1);
}
