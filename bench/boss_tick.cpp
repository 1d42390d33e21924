// A boss fight tick and frame (shield ring, four lasers, 200 balls) on both physics backends,
// for a fixed number of steps, against the bare Box2D step of the same bodies, the two taking
// turns step by step and timed by CPU time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BareWorld.h"
#include "BenchGame.h"
#include "InterleavedPair.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "platform/GameLoop.h"
#include "platform/SceneManager.h"
#include "rules/World.h"
#include "screens/BattleTemplates.h"
#include "screens/BossTemplates.h"

namespace {

constexpr int32_t SEED = 777;
constexpr int32_t WARM_UP_TICKS = 100;
// Cure, freeze, shield and wind, 600 million health a life and no time limit: the fight and
// its ring outlast any measurement.
constexpr int32_t BOSS = 1015;
constexpr int32_t LASERS = 4;
constexpr int32_t STEPS = 500;

/// A battle field in a boss fight with balls of every kind in turn and every laser.
class BossArena {
  public:
    BossArena(int32_t balls, PhysicsBackend backend) {
        ResetGame(SEED, backend);
        World::BossFighting() = false;
        GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, LASERS);
        AddBallsOfEveryKind(balls);
        RegisterBattleTemplates();
        RegisterBossTemplates();
        _field = BuildBattleField(nullptr);
        GameLoop::RunStarts();
        World::CreateBoss(BOSS);
        for (int32_t i = 0; i < WARM_UP_TICKS; ++i) {
            Step();
        }
    }
    ~BossArena() { SceneManager::Clear(); }
    BossArena(const BossArena&) = delete;
    BossArena& operator=(const BossArena&) = delete;

    /// One tick and its frame: the lasers travel by frames.
    static void Step() {
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }

    bool Fighting() const { return _field->Boss() != nullptr; }

  private:
    MonoWorld* _field = nullptr;
};

void BossTick(benchmark::State& state) {
    const auto balls = static_cast<int32_t>(state.range(0));
    std::unique_ptr<BareWorld> bare;
    {
        // The bare world copies the bodies of a fight on Box2D, then lives on without it.
        BossArena copied(balls, PhysicsBackend::Box2D);
        bare = std::make_unique<BareWorld>();
    }
    BossArena arena(balls, state.range(1) == 0 ? PhysicsBackend::Field : PhysicsBackend::Box2D);
    RunInterleaved(state, BossArena::Step, [&bare] { bare->Step(); });
    if (!arena.Fighting()) {
        state.SkipWithError("the fight ended during the measurement");
    }
}

// Second argument: 0 the field solver, 1 Box2D.
BENCHMARK(BossTick)->Args({200, 0})->Args({200, 1})->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
