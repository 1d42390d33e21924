// Heap allocations per impact: a ball of each kind reports a hit on a brick that never breaks,
// through its probe as the physics contact delivery does, in a real battle field. Only the
// allocations made inside the report are counted; the ticks between hits (one per hit, so
// effects and shards live and die as in play) are not.
#include <cstdint>
#include <cstdio>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "battle/MonoBall.h"
#include "battle/MonoBrick.h"
#include "battle/MonoProbe.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "rules/World.h"
#include "screens/BattleTemplates.h"

namespace {

constexpr int32_t SEED = 4242;
constexpr int32_t WARM_UP_IMPACTS = 200;
constexpr int32_t IMPACTS = 2000;
// Far more than the hits can take, so the brick stays for the whole run.
constexpr int32_t BRICK_HEALTH = 2'000'000'000;

/// Allocations per impact of one ball of kind entry on a lone brick; below 0 when the hits
/// did not land.
double AllocationsPerImpact(int32_t entry) {
    ResetGame(SEED);
    World::BossFighting() = false;
    RegisterBattleTemplates();
    MonoWorld* field = BuildBattleField(nullptr);
    GameLoop::RunStarts();
    field->DespawnAllBrick();
    World::IronBrickCount() = 0;
    field->CreateBrick(3, 12, World::IRON_BRICK_ENTRY, BRICK_HEALTH);
    MonoBrick* brick = field->Bricks().back();
    field->CreateBall(GameData::TheProfile().Launchers.at(entry));
    MonoBall* ball = field->Balls().back();

    auto* probe = ball->ProbeCollider->gameObject()->GetComponent<MonoProbe>();
    Collision2D hit;
    hit.collider = ball->ProbeCollider;
    hit.otherObject = brick->gameObject();
    hit.otherCollider = brick->gameObject()->GetComponent<Collider2D>();
    hit.point = brick->gameObject()->Position().XY();
    hit.hasPoint = true;

    int64_t counted = 0;
    for (int32_t i = 0; i < WARM_UP_IMPACTS + IMPACTS; ++i) {
        const int64_t before = AllocationCounter::Count();
        probe->OnCollisionEnter(hit);
        if (i >= WARM_UP_IMPACTS) {
            counted += AllocationCounter::Count() - before;
        }
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
    const bool landed = brick->Health() < BRICK_HEALTH;
    SceneManager::Clear();
    if (!landed) {
        return -1.0;
    }
    return static_cast<double>(counted) / IMPACTS;
}

}  // namespace

int main() {
    std::printf("heap allocations per impact (ball on brick), mean of %d after %d warm-up hits; %s\n",
                IMPACTS, WARM_UP_IMPACTS, MachineLoad().c_str());
    for (int32_t entry = World::NORMAL_BALL_ENTRY; entry < World::NORMAL_BALL_ENTRY + World::BALL_ENTRY_COUNT;
         ++entry) {
        const double perImpact = AllocationsPerImpact(entry);
        if (perImpact < 0.0) {
            std::fprintf(stderr, "impact_allocs: the hits of ball %d did not hurt the brick\n", entry);
            return 1;
        }
        std::printf("  ball %d: %.2f\n", entry, perImpact);
    }
    return 0;
}
