// A boss fight tick (shield ring, four lasers, 200 balls) against the bare physics step of the
// same bodies.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/BattleTemplates.h"
#include "app/BossTemplates.h"
#include "battle/MonoBoss.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"

namespace {

constexpr int32_t SEED = 777;
constexpr int32_t WARM_UP_TICKS = 100;
// Cure, freeze, shield and wind, 600 million health a life and no time limit: the fight and
// its ring outlast any measurement.
constexpr int32_t BOSS = 1015;
constexpr int32_t LASERS = 4;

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

/// A battle field in a boss fight with balls of every kind in turn and every laser.
class BossArena {
  public:
    explicit BossArena(int32_t balls) {
        LoadTables();
        SceneManager::Clear();
        TweenManager::Clear();
        Physics2D::Reset();
        GameData::TheProfile = Profile();
        GameData::DefaultSkill();
        World::CreateWorld();
        World::Random = RandomX(SEED);
        World::BossFighting = false;
        GameData::TheProfile.SetTalentLevel(World::TALENT_LASER, LASERS);
        for (int32_t i = 0; i < balls; ++i) {
            GameData::TheProfile.Launchers.at(World::NORMAL_BALL_ENTRY + i % World::BALL_ENTRY_COUNT).Count +=
                1;
        }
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

/// A plain Box2D world holding copies of every enabled body of the game's world (same shapes,
/// filters, materials, positions and velocities; no listener and no game code), stepped on from
/// there as the fight's own world is. Putting every body back before each step would not
/// compare like with like: the teleports make Box2D rebuild its broadphase pairs and contacts,
/// which more than doubles the cost of a step and which the game's tick never pays.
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

void BossTick(benchmark::State& state) {
    BossArena arena(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        BossArena::Step();
    }
    if (!arena.Fighting()) {
        state.SkipWithError("the fight ended during the measurement");
    }
}

void BossBareStep(benchmark::State& state) {
    BossArena arena(static_cast<int32_t>(state.range(0)));
    BareWorld world;
    for (auto _ : state) {
        world.Step();
    }
}

BENCHMARK(BossTick)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BossBareStep)->Arg(200)->Unit(benchmark::kMicrosecond);

/// Prints the usual table, then the cost of the fight's tick over the bare step of its bodies.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatio() const {
        auto tick = _times.find("BossTick/200");
        auto bare = _times.find("BossBareStep/200");
        if (tick != _times.end() && bare != _times.end() && bare->second > 0.0) {
            std::printf("\nboss fight tick / bare step of the same bodies: %.2f x\n",
                        tick->second / bare->second);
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
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
