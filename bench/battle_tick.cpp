// The battlefield tick and frame, as `sim` runs them, on both physics backends, against the bare
// Box2D step of the same bodies with the same speed correction, the two taking turns step by step
// and timed by CPU time. Every case runs a fixed number of steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BareWorld.h"
#include "BenchGame.h"
#include "InterleavedPair.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "screens/BattleTemplates.h"

namespace {

constexpr int32_t SEED = 777;
constexpr int32_t WARM_UP_TICKS = 100;
// Bricks strong enough to stand through a whole measurement.
constexpr int32_t STRONG_LEVEL = 999999;
constexpr int32_t STEPS = 500;

/// A battle field with balls of every kind in turn on a full level, or shards on an empty one.
class Arena {
  public:
    Arena(int32_t balls, int32_t shards, PhysicsBackend backend) {
        ResetGame(SEED, backend);
        GameData::TheProfile().Level = STRONG_LEVEL;
        AddBallsOfEveryKind(balls);
        RegisterBattleTemplates();
        _field = BuildBattleField(nullptr);
        GameLoop::RunStarts();
        if (shards > 0) {
            _field->DespawnAllBrick();
            for (int32_t i = 0; i < shards; ++i) {
                GameObject* object = ObjectPool::Spawn(*_field->ShardTemplate, _field->gameObject());
                object->Position({-4.0f + 8.0f * static_cast<float>(i % 50) / 50.0f,
                                  -7.0f + 14.0f * static_cast<float>(i / 50) / 40.0f, 0.0f});
                object->GetComponent<MonoShard>()->Init(7.0f, 10);
            }
        }
        for (int32_t i = 0; i < WARM_UP_TICKS; ++i) {
            Step();
        }
    }

    /// One tick and its frame, as the headless game runs them.
    static void Step() {
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
    ~Arena() { SceneManager::Clear(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

  private:
    MonoWorld* _field = nullptr;
};

PhysicsBackend BackendOf(const benchmark::State& state) {
    return state.range(1) == 0 ? PhysicsBackend::Field : PhysicsBackend::Box2D;
}

/// The game's tick on the arena of `balls` and `shards` against the bare step of the same bodies,
/// step by step in turn.
void TickAgainstBare(benchmark::State& state, int32_t balls, int32_t shards) {
    std::unique_ptr<BareWorld> bare;
    {
        // The bare world copies the bodies of a game on Box2D, then lives on without it.
        Arena copied(balls, shards, PhysicsBackend::Box2D);
        bare = std::make_unique<BareWorld>();
    }
    Arena arena(balls, shards, BackendOf(state));
    RunInterleaved(state, Arena::Step, [&bare] { bare->Step(); });
}

void BattleTick(benchmark::State& state) {
    TickAgainstBare(state, static_cast<int32_t>(state.range(0)), 0);
}

void ShardTick(benchmark::State& state) {
    TickAgainstBare(state, 0, static_cast<int32_t>(state.range(0)));
}

// Second argument: 0 the field solver, 1 Box2D.
BENCHMARK(BattleTick)
    ->ArgsProduct({{10, 50, 200, 1000}, {0, 1}})
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ShardTick)->ArgsProduct({{2000}, {0, 1}})->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
