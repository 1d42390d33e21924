// How the battlefield's tick and frame grow with the bodies on it: 10 to 2000 balls of every kind
// on a level of strong bricks, without shards and with as many shards as balls (kept topped up
// clear of the bricks), on both physics backends. Prints the cost per tick and per body.
// Usage: scaling [TICKS]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BenchGame.h"
#include "app/BattleTemplates.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "platform/GameLoop.h"
#include "platform/SceneManager.h"

namespace {

constexpr int32_t SEED = 777;
constexpr int32_t STRONG_LEVEL = 999999;
constexpr int32_t WARM_UP_TICKS = 20;
constexpr int32_t DEFAULT_TICKS = 100;
constexpr int32_t BALLS[] = {10, 100, 200, 500, 1000, 2000};

/// Milliseconds per tick and frame of a field with that many balls and shards.
double Measure(PhysicsBackend backend, int32_t balls, int32_t shards, int32_t ticks) {
    ResetGame(SEED, backend);
    GameData::TheProfile.Level = STRONG_LEVEL;
    AddBallsOfEveryKind(balls);
    RegisterBattleTemplates();
    MonoWorld* field = BuildBattleField(nullptr);
    GameLoop::RunStarts();
    uint32_t state = 5;
    auto step = [&] {
        TopUpShards(*field, shards, state);
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    };
    for (int32_t i = 0; i < WARM_UP_TICKS; ++i) {
        step();
    }
    auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < ticks; ++i) {
        step();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SceneManager::Clear();
    return ms / ticks;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_TICKS;
    std::printf("%-7s %6s %6s %10s %12s   %s\n", "backend", "balls", "shards", "ms/tick", "us/body",
                "machine");
    for (PhysicsBackend backend : {PhysicsBackend::Field, PhysicsBackend::Box2D}) {
        for (bool withShards : {false, true}) {
            for (int32_t balls : BALLS) {
                const int32_t shards = withShards ? balls : 0;
                const double ms = Measure(backend, balls, shards, ticks);
                std::printf("%-7s %6d %6d %10.3f %12.3f   %s\n", BackendName(backend), balls, shards, ms,
                            ms * 1000.0 / (balls + shards), MachineLoad().c_str());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
