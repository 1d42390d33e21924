/*
 * Runs the field's effects once with the reduced-effects option off and once with it on, and
 * checks how much of them is drawn. The option thins a hit's particles, but blasts, flashes and
 * shards still spawn and only their renderers are switched off. The test therefore counts live
 * objects and enabled renderers separately.
 */
#include <ostream>
#include <vector>

#include "BattleFixture.h"
#include "battle/MonoExplode.h"
#include "battle/MonoFlash.h"
#include "battle/MonoShard.h"
#include "battle/SparkSystemCtrl.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"

namespace {

/// What the field draws of its effects, with the reduced-effects option off or on.
struct EffectsCase {
    bool reduced;
    size_t sparks;        ///< particles of one hit's burst
    bool flashesDrawn;    ///< the explode blast and a tap's flash on its brick
    int32_t shardsDrawn;  ///< of nine shards thrown
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectsCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const EffectsCase& c, std::ostream* os) {
    *os << (c.reduced ? "reduced" : "full");
}

class ReducedEffectsTest : public BattleFixture, public ::testing::WithParamInterface<EffectsCase> {
  protected:
    /// The shown objects carrying a T under parent, or at the top of the scene when it is null.
    template <class T>
    std::vector<T*> Live(const GameObject* parent) const {
        std::vector<T*> found;
        const auto& children = parent != nullptr ? parent->Children() : SceneManager::Roots(false);
        for (const auto& child : children) {
            auto* component = child->GetComponent<T>();
            // Looks at direct children only, and leaves out those that are inactive even if they
            // carry the component.
            if (component != nullptr && child->ActiveSelf()) {
                found.push_back(component);
            }
        }
        return found;
    }
};

TEST_P(ReducedEffectsTest, DrawsFewerSparksAndShardsAndNoBlastFlash) {
    GameData::TheOptions().ReducedEffects = GetParam().reduced;
    BuildEmpty();
    // Sparks, blasts and flashes hang beside the field, under its parent, while the shards below
    // are spawned under the field itself. Searching the wrong one would find nothing.
    GameObject* effects = field->gameObject()->Parent();

    field->ImpactFx({0.0f, 0.0f}, Colors::White);
    const std::vector<SparkSystemCtrl*> sparks = Live<SparkSystemCtrl>(effects);
    // Asserted rather than expected, since the next line indexes the first element.
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->Particles->Particles().size(), GetParam().sparks);

    MonoBall* ball = PlaceBall(World::EXPLODE_BALL_ENTRY, {0.0f, -6.0f}, {1.0f, 1.0f});
    field->Explode(ball, CellCentre(3, 12));
    const std::vector<MonoExplode*> blasts = Live<MonoExplode>(effects);
    ASSERT_EQ(blasts.size(), 1u);
    // The blast object is live in both cases; the option decides only whether its sprite is drawn.
    EXPECT_EQ(blasts[0]->Render->enabled(), GetParam().flashesDrawn);

    MonoBrick* brick = PlaceBrick(2, 5, World::IRON_BRICK_ENTRY, 100);
    field->TapFx(brick, 10);
    const std::vector<MonoFlash*> flashes = Live<MonoFlash>(effects);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->Render->enabled(), GetParam().flashesDrawn);

    int32_t drawn = 0;
    for (int32_t i = 0; i < 9; ++i) {
        GameObject* shard = ObjectPool::Spawn(*field->ShardTemplate, field->gameObject());
        shard->GetComponent<MonoShard>()->Init(5.0f, 1);
        drawn += shard->GetComponent<SpriteRenderer>()->enabled() ? 1 : 0;
    }
    // All nine shards are in play whatever the option says, so reducing effects does not change
    // how many can hit. With it on, 3 of the 9 are drawn, one in three.
    EXPECT_EQ(Live<MonoShard>(field->gameObject()).size(), 9u);
    EXPECT_EQ(drawn, GetParam().shardsDrawn);
}

INSTANTIATE_TEST_SUITE_P(FullAndReduced, ReducedEffectsTest,
                         ::testing::Values(EffectsCase{false, 8, true, 9}, EffectsCase{true, 2, false, 3}),
                         [](const auto& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the suite and made of letters, digits or underscores.
                             return std::string(info.param.reduced ? "Reduced" : "Full");
                         });

}  // namespace
