// The battlefield tick against the bare physics step of the same bodies.
#include <benchmark/benchmark.h>

#include <cstdint>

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

/// A battle field with balls of every kind in turn on a full level, or shards on an empty one.
class Arena {
  public:
    Arena(int32_t balls, int32_t shards) {
        ResetGame(SEED);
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
            GameLoop::Tick();
        }
    }
    ~Arena() { SceneManager::Clear(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

  private:
    MonoWorld* _field = nullptr;
};

void RunBare(benchmark::State& state, BareWorld& world) {
    for (auto _ : state) {
        world.Step();
    }
}

void BattleTick(benchmark::State& state) {
    Arena arena(static_cast<int32_t>(state.range(0)), 0);
    for (auto _ : state) {
        GameLoop::Tick();
    }
}

void BareStep(benchmark::State& state) {
    Arena arena(static_cast<int32_t>(state.range(0)), 0);
    BareWorld world;
    RunBare(state, world);
}

void ShardTick(benchmark::State& state) {
    Arena arena(0, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        GameLoop::Tick();
    }
}

void ShardBareStep(benchmark::State& state) {
    Arena arena(0, static_cast<int32_t>(state.range(0)));
    BareWorld world;
    RunBare(state, world);
}

BENCHMARK(BattleTick)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShardTick)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShardBareStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BattleTick/10", "BareStep/10"},
                          {"BattleTick/50", "BareStep/50"},
                          {"BattleTick/200", "BareStep/200"},
                          {"BattleTick/1000", "BareStep/1000"},
                          {"ShardTick/2000", "ShardBareStep/2000"}});
}
