// The battlefield tick against the bare physics step of the same bodies.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/BattleTemplates.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"

namespace {

constexpr int32_t SEED = 777;
constexpr int32_t WARM_UP_TICKS = 100;
// Bricks strong enough to stand through a whole measurement.
constexpr int32_t STRONG_LEVEL = 999999;

void LoadTables() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TableDataManager::Parse(bytes);
    loaded = true;
}

/// A battle field with balls of every kind in turn on a full level, or shards on an empty one.
class Arena {
  public:
    Arena(int32_t balls, int32_t shards) {
        LoadTables();
        SceneManager::Clear();
        TweenManager::Clear();
        Physics2D::Reset();
        GameData::TheProfile = Profile();
        GameData::DefaultSkill();
        World::CreateWorld();
        World::Random = RandomX(SEED);
        GameData::TheProfile.Level = STRONG_LEVEL;
        for (int32_t i = 0; i < balls; ++i) {
            GameData::TheProfile.Launchers.at(World::NORMAL_BALL_ENTRY + i % World::BALL_ENTRY_COUNT).Count +=
                1;
        }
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

/// A plain Box2D world holding copies of every enabled body of the game's world (same shapes,
/// filters, materials, positions and velocities; no listener and no game code). It runs on
/// from that state without the game's speed correction; bounces are elastic, so the balls keep
/// flying much as they do in the game. Its bodies stay the ones copied: its shards are never
/// spent and its divide balls throw none, while the game's field gains shards over a run (by
/// the end of a default run, about twice the moving bodies with 10 balls, a fifth more with
/// 200, a tenth more with 1000), so the ratios lean against the game.
class BareWorld {
  public:
    BareWorld() : _world(b2Vec2(0.0f, 0.0f)) {
        for (b2Body* body = Physics2D::World().GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (!body->IsEnabled()) {
                continue;
            }
            b2BodyDef def;
            def.type = body->GetType();
            def.position = body->GetPosition();
            def.angle = body->GetAngle();
            def.linearVelocity = body->GetLinearVelocity();
            def.fixedRotation = body->IsFixedRotation();
            def.bullet = body->IsBullet();
            def.allowSleep = body->IsSleepingAllowed();
            b2Body* copy = _world.CreateBody(&def);
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext()) {
                b2FixtureDef fixtureDef;
                fixtureDef.shape = fixture->GetShape();
                fixtureDef.density = fixture->GetDensity();
                fixtureDef.friction = fixture->GetFriction();
                fixtureDef.restitution = fixture->GetRestitution();
                fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
                fixtureDef.isSensor = fixture->IsSensor();
                // The game's layer matrix as plain category and mask bits.
                const auto* collider = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
                const int32_t layer = collider->gameObject()->Layer();
                fixtureDef.filter.categoryBits = static_cast<uint16_t>(1u << layer);
                fixtureDef.filter.maskBits = static_cast<uint16_t>(Physics2D::LayerCollisionMask(layer));
                copy->CreateFixture(&fixtureDef);
            }
        }
    }

    void Step() {
        _world.Step(GameLoop::FIXED_DELTA, Physics2D::VELOCITY_ITERATIONS, Physics2D::POSITION_ITERATIONS);
    }

  private:
    b2World _world;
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

/// Prints the usual table, then the cost of each game tick over the bare step of its bodies.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        std::printf("\ngame tick / bare step of the same bodies\n");
        const std::vector<std::pair<std::string, std::string>> pairs = {
            {"BattleTick/10", "BareStep/10"},
            {"BattleTick/50", "BareStep/50"},
            {"BattleTick/200", "BareStep/200"},
            {"BattleTick/1000", "BareStep/1000"},
            {"ShardTick/2000", "ShardBareStep/2000"}};
        for (const auto& [tick, bare] : pairs) {
            auto t = _times.find(tick);
            auto b = _times.find(bare);
            if (t != _times.end() && b != _times.end() && b->second > 0.0) {
                std::printf("  %-18s %6.2f x\n", tick.c_str(), t->second / b->second);
            }
        }
    }

  private:
    std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
