// The battlefield tick and frame, as `sim` runs them, on both physics backends, against the bare
// Box2D step of the same bodies with the same speed correction. Every case runs a fixed number
// of steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BareWorld.h"
#include "BenchGame.h"
#include "RatioReporter.h"
#include "app/BattleTemplates.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"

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
        GameData::TheProfile.Level = STRONG_LEVEL;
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

void RunBare(benchmark::State& state, BareWorld& world) {
    for (auto _ : state) {
        world.Step();
    }
    state.SetLabel(MachineLoad());
}

void BattleTick(benchmark::State& state) {
    Arena arena(static_cast<int32_t>(state.range(0)), 0, BackendOf(state));
    for (auto _ : state) {
        Arena::Step();
    }
    state.SetLabel(MachineLoad());
}

void BareStep(benchmark::State& state) {
    Arena arena(static_cast<int32_t>(state.range(0)), 0, PhysicsBackend::Box2D);
    BareWorld world;
    RunBare(state, world);
}

void ShardTick(benchmark::State& state) {
    Arena arena(0, static_cast<int32_t>(state.range(0)), BackendOf(state));
    for (auto _ : state) {
        Arena::Step();
    }
    state.SetLabel(MachineLoad());
}

void ShardBareStep(benchmark::State& state) {
    Arena arena(0, static_cast<int32_t>(state.range(0)), PhysicsBackend::Box2D);
    BareWorld world;
    RunBare(state, world);
}

// Second argument: 0 the field solver, 1 Box2D.
BENCHMARK(BattleTick)
    ->ArgsProduct({{10, 50, 200, 1000}, {0, 1}})
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->Args({10, 1})->Args({50, 1})->Args({200, 1})->Args({1000, 1})->Iterations(STEPS)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(ShardTick)->ArgsProduct({{2000}, {0, 1}})->Iterations(STEPS)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShardBareStep)->Args({2000, 1})->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* balls : {"10", "50", "200", "1000"}) {
        for (const char* backend : {"0", "1"}) {
            pairs.emplace_back(std::string("BattleTick/") + balls + "/" + backend + "/iterations:500",
                               std::string("BareStep/") + balls + "/1/iterations:500");
        }
    }
    pairs.emplace_back("ShardTick/2000/0/iterations:500", "ShardBareStep/2000/1/iterations:500");
    pairs.emplace_back("ShardTick/2000/1/iterations:500", "ShardBareStep/2000/1/iterations:500");
    return RunWithRatios(argc, argv, std::move(pairs));
}
