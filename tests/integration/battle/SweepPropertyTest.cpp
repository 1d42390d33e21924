#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "BattleFixture.h"
#include "battle/Layer.h"
#include "core/BallTableData.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "platform/CircleCollider2D.h"

namespace {

constexpr int32_t BODIES = 1000;
// A million sweeps on the field solver; Box2D, some forty times slower at this, makes a
// twentieth of them.
constexpr int32_t FIELD_STEPS = 1000;
constexpr int32_t BOX2D_STEPS = 50;
// How deep a circle may end inside a brick or a wall, in world units: Box2D resolves contacts
// within its slop of half a centimetre.
constexpr float DEPTH_TOLERANCE = 0.01f;

struct Box {
    Vector2 lo;
    Vector2 hi;
};

/// How far the circle reaches into the box (negative while apart).
float Depth(const Box& box, Vector2 centre, float radius) {
    const Vector2 closest{std::clamp(centre.x, box.lo.x, box.hi.x), std::clamp(centre.y, box.lo.y, box.hi.y)};
    if (closest == centre) {
        return radius +
               std::min({centre.x - box.lo.x, box.hi.x - centre.x, centre.y - box.lo.y, box.hi.y - centre.y});
    }
    return radius - (centre - closest).Magnitude();
}

/// The fastest a ball can fly: its kind's best prime and the speed talent at its top level.
float TopSpeed() {
    const auto* talent =
        TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, World::TALENT_SPEED);
    GameData::TheProfile().SetTalentLevel(World::TALENT_SPEED, talent->MaxLevel());
    float top = 0.0f;
    for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
        const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
        GameData::TheProfile().Launchers.at(entry).Prime = row->PrimeMaxLevel();
        top = std::max(top, World::BallSpeed(entry));
    }
    return top;
}

}  // namespace

using SweepPropertyTest = OnBackend<PhysicsBackend>;

INSTANTIATE_TEST_SUITE_P(Backends, SweepPropertyTest, PHYSICS_BACKENDS, BackendNamer());

// Circles of ball and shard size on random headings at random speeds up to the
// top one, re-aimed every step, among the bricks of a random level. None ever leaves the field or
// ends inside a brick.
TEST_P(SweepPropertyTest, NoSweepEndsOutsideTheFieldOrInsideABrick) {
    const float top = TopSpeed();
    ASSERT_GT(top, 30.0f);
    BuildEmpty();
    std::mt19937 random(12);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Box> bricks;
    for (int32_t row = 0; row < 24; ++row) {
        for (int32_t col = 0; col < 8; ++col) {
            if (unit(random) < 0.45f) {
                PlaceBrick(col, row, World::IRON_BRICK_ENTRY, 1000);
                const Vector2 c = CellCentre(col, row);
                const Vector2 half{MonoWorld::BRICK_W / 2, MonoWorld::BRICK_H / 2};
                bricks.push_back({c - half, c + half});
            }
        }
    }
    const Vector2 edge{MonoWorld::TOTAL_W / 2, MonoWorld::TOTAL_H / 2};
    auto worstDepth = [&](Vector2 centre, float radius) {
        float worst = std::max({centre.x + radius - edge.x, -edge.x - (centre.x - radius),
                                centre.y + radius - edge.y, -edge.y - (centre.y - radius)});
        for (const Box& brick : bricks) {
            worst = std::max(worst, Depth(brick, centre, radius));
        }
        return worst;
    };

    // Bare bodies on the shard layer, which meets walls and bricks alike, so no rule of the game
    // steers them: only the solver moves them.
    std::vector<Rigidbody2D*> bodies;
    std::vector<float> radii;
    for (int32_t i = 0; i < BODIES; ++i) {
        const float radius = i % 2 == 0 ? World::BALL_RADIUS : 0.08f;
        Vector2 at;
        do {
            at = {(unit(random) * 2 - 1) * edge.x, (unit(random) * 2 - 1) * edge.y};
        } while (worstDepth(at, radius) > -0.001f);
        BuildScope build;
        GameObject* object = GameObject::Create("Sweeper");
        object->Layer(Layer::Shard);
        object->Position(Vector3(at));
        auto* body = object->AddComponent<Rigidbody2D>();
        body->Constraints(RigidbodyConstraints2D::FreezeRotation);
        object->AddComponent<CircleCollider2D>()->Radius(radius);
        bodies.push_back(body);
        radii.push_back(radius);
    }

    float deepest = -1.0f;
    const int32_t steps = Backend() == PhysicsBackend::Field ? FIELD_STEPS : BOX2D_STEPS;
    for (int32_t step = 0; step < steps; ++step) {
        for (Rigidbody2D* body : bodies) {
            const float a = unit(random) * 6.2831853f;
            const float speed = unit(random) * top;
            body->Velocity({std::cos(a) * speed, std::sin(a) * speed});
        }
        Physics2D::Step(GameLoop::FIXED_DELTA);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vector2 at = bodies[i]->gameObject()->Position().XY();
            const float depth = worstDepth(at, radii[i]);
            deepest = std::max(deepest, depth);
            ASSERT_LE(depth, DEPTH_TOLERANCE)
                << "body " << i << " at step " << step << " ends at " << at.x << ", " << at.y;
        }
    }
    // The bodies did press on bricks and walls: the deepest is near contact.
    EXPECT_GT(deepest, -0.05f);
}
