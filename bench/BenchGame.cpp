/*
 * Sets up repeatable headless battles and times them by thread CPU time. StrongFieldTick ties the
 * helpers together: it resets the game, fills the launchers, builds the field, then tops up shards
 * and steps the loop in turn. The profile, physics backend and random are global state, so one
 * measurement runs at a time and the reset comes before changes to the profile.
 */
#include "BenchGame.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "battle/MonoBrick.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"
#include "screens/BattleTemplates.h"

void ResetGame(int32_t seed, PhysicsBackend backend) {
    static bool tablesLoaded = false;
    if (!tablesLoaded) {
        std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        TableDataManager::Parse(bytes);
        tablesLoaded = true;
    }
    SceneManager::Clear();
    TweenManager::Clear();
    Physics2D::Backend(backend);
    // As in the sim: nothing draws.
    GameLoop::Shown(false);
    GameData::TheProfile() = Profile();
    GameData::DefaultSkill();
    World::CreateWorld();
    // Seeded after CreateWorld, so whatever setup draws, the battle starts from the same random
    // state for the same seed.
    World::Random() = RandomX(seed);
}

void AddBallsOfEveryKind(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // When count is not a multiple of BALL_ENTRY_COUNT, the first kinds get one ball more.
        GameData::TheProfile().Launchers.at(World::NORMAL_BALL_ENTRY + i % World::BALL_ENTRY_COUNT).Count +=
            1;
    }
}

const char* BackendName(PhysicsBackend backend) {
    return backend == PhysicsBackend::Field ? "field" : "box2d";
}

std::string MachineLoad() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    double five = 0;
    double fifteen = 0;
    // If the file cannot be opened, the three loads keep their zeros.
    file >> one >> five >> fifteen;
    char text[96];
    std::snprintf(text, sizeof text, "load %.2f %.2f %.2f on %u processors", one, five, fifteen,
                  std::thread::hardware_concurrency());
    return text;
}

void TopUpShards(MonoWorld& field, int32_t count, uint32_t& state) {
    constexpr float SHARD_REACH = 0.1f;
    auto unit = [&state] {
        // A small generator of our own, so the game's draws stay untouched.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value in [0, 1) that a float holds exactly: a state of
        // 0x80000000 gives 8388608 / 16777216 = 0.5.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int32_t live = ObjectPool::LiveCount(*field.ShardTemplate); live < count; ++live) {
        Vector2 at;
        bool clear = false;
        // Stops at the first clear point, or after 100 tries with the last point kept, so a
        // crowded field cannot hang the loop.
        for (int32_t attempt = 0; attempt < 100 && !clear; ++attempt) {
            at = {(unit() - 0.5f) * (MonoWorld::TOTAL_W - 0.4f),
                  (unit() - 0.5f) * (MonoWorld::TOTAL_H - 0.4f)};
            clear = true;
            for (const MonoBrick* brick : field.Bricks()) {
                const Vector3 c = brick->gameObject()->Position();
                const Vector3 scale = brick->gameObject()->LossyScale();
                // A point is too close only when it is within half the scaled brick plus the reach
                // on both axes.
                if (std::fabs(at.x - c.x) < MonoWorld::BRICK_W * scale.x / 2 + SHARD_REACH &&
                    std::fabs(at.y - c.y) < MonoWorld::BRICK_H * scale.y / 2 + SHARD_REACH) {
                    clear = false;
                    break;
                }
            }
        }
        GameObject* shard = ObjectPool::Spawn(*field.ShardTemplate, field.gameObject());
        shard->Position({at.x, at.y, 0.0f});
        shard->GetComponent<MonoShard>()->Init(7.0f, 10);
    }
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TickCost StrongFieldTick(PhysicsBackend backend, int32_t balls, int32_t shards, int32_t ticks) {
    constexpr int32_t SEED = 777;
    // No brick of this level breaks in a measurement, so the field stays the same.
    constexpr int32_t STRONG_LEVEL = 999999;
    constexpr int32_t WARM_UP_TICKS = 20;
    ResetGame(SEED, backend);
    GameData::TheProfile().Level = STRONG_LEVEL;
    AddBallsOfEveryKind(balls);
    RegisterBattleTemplates();
    MonoWorld* field = BuildBattleField(nullptr);
    GameLoop::RunStarts();
    // Fixed start, so each call draws shard points from the same sequence on either backend.
    uint32_t state = 5;
    double seconds = 0;
    double bodies = 0;
    for (int32_t i = 0; i < WARM_UP_TICKS + ticks; ++i) {
        TopUpShards(*field, shards, state);
        const double start = CpuSeconds();
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        if (i >= WARM_UP_TICKS) {
            seconds += CpuSeconds() - start;
            // Counted after the step, so shards spent or thrown during it are reflected.
            bodies += field->BallCount() + ObjectPool::LiveCount(*field->ShardTemplate);
        }
    }
    SceneManager::Clear();
    // Needs ticks above 0. For example, 0.05 s over 100 ticks gives 0.5 ms.
    return {.ms = seconds * 1000.0 / ticks, .bodies = bodies / ticks};
}
