#include "app/SimCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/HeadlessBoot.h"
#include "app/JsonReader.h"
#include "app/SimCheckpoint.h"
#include "app/SimScript.h"
#include "battle/MonoBoss.h"
#include "battle/MonoWorld.h"
#include "core/ArchiveKey.h"
#include "core/AutoSave.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "rules/World.h"

namespace {

// Seeded runs start from the same calendar moment, so offline earnings and the clock-derived
// values replay too.
constexpr LocalTime SEEDED_START{.Year = 2026, .Month = 1, .Day = 1, .Hour = 12};
// Ticks of the fixed 0.02 s step in a simulated second, for exact times in messages and the summary.
constexpr double TICKS_PER_SECOND = 50.0;
// One tick of the virtual clock: 0.02 s in 100 ns ticks.
constexpr int64_t CLOCK_TICKS_PER_GAME_TICK = 200'000;
// The pacing report and its checkpoint are written this often while the player plays.
constexpr double WRITE_SECONDS = 600.0;
// Each write redraws the whole run, so over weeks a fixed interval would make writing grow with
// the square of the run's length.
constexpr double WRITE_SHARE = 0.01;

double NextWrite(double played) {
    return played + std::max(WRITE_SECONDS, played * WRITE_SHARE);
}

/// The clock a run starts on: a seeded run's fixed moment, else now; a resumed run's own.
std::unique_ptr<VirtualClock> StartClock(const SimOptions& options, const SimCheckpoint* resumed) {
    if (resumed == nullptr) {
        return std::make_unique<VirtualClock>(options.seed ? SEEDED_START : Device::SystemNow());
    }
    auto clock = std::make_unique<VirtualClock>(LocalTime::FromTicks(resumed->ClockTicks));
    // The calendar start keeps whole milliseconds; the rest is moved on here.
    clock->Advance(resumed->ClockTicks - clock->Now().Ticks);
    return clock;
}

/// The checkpoint a run resumes from, refused unless it is the same run and ends before it.
SimCheckpoint ResumedCheckpoint(const SimOptions& options, int64_t ticks) {
    SimCheckpoint checkpoint = SimCheckpoint::Load(options.reportDir);
    const std::string& where = checkpoint.Where;
    auto seedName = [](const std::optional<int32_t>& seed) {
        return seed ? "--seed " + std::to_string(*seed) : std::string("no --seed");
    };
    if (checkpoint.Seed != options.seed) {
        throw std::runtime_error(fmt::format("{}: the run was started with {}, not {}", where,
                                             seedName(checkpoint.Seed), seedName(options.seed)));
    }
    if (checkpoint.TapsPerSecond != options.tapsPerSecond) {
        throw std::runtime_error(fmt::format("{}: the run was started with --taps-per-second {:g}, not {:g}",
                                             where, checkpoint.TapsPerSecond, options.tapsPerSecond));
    }
    if (checkpoint.Physics != Physics2D::Backend()) {
        throw std::runtime_error(fmt::format("{}: the run was started with other --physics", where));
    }
    if (checkpoint.Tick >= ticks) {
        throw std::runtime_error(fmt::format("{}: the run already reached {} s; give --seconds past it",
                                             where, static_cast<double>(checkpoint.Tick) / TICKS_PER_SECOND));
    }
    return checkpoint;
}

/// Where the run stands at the start of tick.
SimCheckpoint TakeCheckpoint(const SimOptions& options, int64_t tick, const AutoPlayer& player) {
    SimCheckpoint checkpoint;
    checkpoint.Tick = tick;
    checkpoint.ClockTicks = Device::Now().Ticks;
    checkpoint.Random = World::Random.Seed();
    checkpoint.Seed = options.seed;
    checkpoint.TapsPerSecond = options.tapsPerSecond;
    checkpoint.Physics = Physics2D::Backend();
    Profile profile = GameData::TheProfile;
    profile.Timestamp = checkpoint.ClockTicks;
    checkpoint.ProfileText = GameHelper::ProfileToJson(profile);
    checkpoint.OptionsText = GameHelper::OptionsToJson(GameData::TheOptions);
    checkpoint.Player = player.State();
    return checkpoint;
}

nlohmann::ordered_json Summary(const SimOptions& options, int64_t ticks, int64_t saves,
                               const AutoSave& autoSave, double wallSeconds) {
    const Profile& profile = GameData::TheProfile;
    MonoWorld* field = SceneManager::FindInScene<MonoWorld>();
    nlohmann::ordered_json summary;
    summary["seconds"] = options.seconds;
    summary["ticks"] = ticks;
    summary["level"] = profile.Level;
    summary["coin"] = profile.Coin;
    summary["gold"] = profile.Gold;
    summary["gems"] = profile.Gems;
    summary["medals"] = profile.Medals;
    summary["boss_index"] = profile.BossIndex;
    nlohmann::ordered_json counters = nlohmann::ordered_json::object();
    for (int32_t key = CounterKey::MIN_KEY; key <= CounterKey::MAX_KEY; ++key) {
        auto it = profile.Counters.find(key);
        counters[std::to_string(key)] = it == profile.Counters.end() ? 0 : it->second;
    }
    summary["counters"] = counters;
    summary["balls"] = field != nullptr ? field->BallCount() : 0;
    summary["bricks"] = field != nullptr ? field->BrickCount() : 0;
    const Prefab* shard = Prefabs::Find("Shard");
    summary["shards"] = shard != nullptr ? ObjectPool::LiveCount(*shard) : 0;
    MonoBoss* boss = field != nullptr ? field->Boss() : nullptr;
    if (boss != nullptr) {
        summary["boss"] = {
            {"entry", boss->Data().Entry()}, {"health", boss->Health()}, {"lives", boss->Lives()}};
    } else {
        summary["boss"] = nullptr;
    }
    summary["lasers"] = field != nullptr ? field->LaserCount() : 0;
    summary["saves"] = saves;
    const GameHelper::SaveHealth& health = GameHelper::Health();
    summary["save_failures"] = health.failures;
    summary["save_error"] = health.failing ? nlohmann::ordered_json(health.reason) : nlohmann::ordered_json();
    summary["longest_unsaved_seconds"] = autoSave.LongestUnsaved();
    summary["wall_seconds"] = wallSeconds;
    return summary;
}

/// Nothing shows a sim's frames: the work that only makes pictures is left out while it runs.
class UnshownFrames {
  public:
    UnshownFrames() : _before(GameLoop::Shown()) { GameLoop::Shown(false); }
    ~UnshownFrames() { GameLoop::Shown(_before); }
    UnshownFrames(const UnshownFrames&) = delete;
    UnshownFrames& operator=(const UnshownFrames&) = delete;

  private:
    bool _before;
};

}  // namespace

int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err) {
    const UnshownFrames unshown;
    try {
        // A malformed script stops the run before it starts.
        std::unique_ptr<SimScript> script;
        if (!options.scriptPath.empty()) {
            script = std::make_unique<SimScript>(SimScript::Load(options.scriptPath));
        }
        auto ticks = static_cast<int64_t>(std::llround(options.seconds * TICKS_PER_SECOND));
        std::optional<SimCheckpoint> resumed;
        if (options.resume) {
            resumed = ResumedCheckpoint(options, ticks);
        }
        auto clock = StartClock(options, resumed ? &*resumed : nullptr);
        VirtualClock* virtualClock = clock.get();
        Device::SetClock(std::move(clock));
        // The clock above is the sim's own; a stamp from it would pay a later real start for
        // time that never passed (or lose time when it runs ahead).
        GameHelper::UseRealTimeStamps(true);

        PrepareGame({options.savePath, options.assetsDir});
        if (resumed) {
            // The game reopens on the checkpoint's records, in a save of the resumed run's own.
            KeyValueStore::Instance().SetStrings(
                {{ArchiveKey::Profile, resumed->ProfileText}, {ArchiveKey::Options, resumed->OptionsText}});
        }
        if (options.seed || resumed) {
            // Nothing between the world set-up and the battle draws from the generator, so
            // seeding here is seeding right after it.
            const RandomX random = resumed ? RandomX(resumed->Random) : RandomX(*options.seed);
            SceneManager::Register(SceneName::Battle, [random] {
                World::Random = random;
                BuildBattleScene();
            });
        }
        RunBootSequence();
        if (resumed) {
            resumed->CheckRecords();
        }
        std::unique_ptr<AutoPlayer> player;
        if (options.autoplay) {
            player = std::make_unique<AutoPlayer>(
                AutoPlayer::Settings{.TapsPerSecond = options.tapsPerSecond,
                                     .Seed = static_cast<uint32_t>(options.seed.value_or(0))});
            if (resumed) {
                player->Restore(JsonReader(resumed->Player, resumed->Where, "player"),
                                static_cast<double>(resumed->Tick) * GameLoop::FIXED_DELTA);
            }
        }
        const bool reporting = player != nullptr && !options.reportDir.empty();
        // A scripted run's actions are timed from its start; it is not resumed, so it keeps no checkpoint.
        const bool checkpointing = reporting && script == nullptr;

        int64_t savesBefore = GameHelper::SaveCount();
        const int64_t firstTick = resumed ? resumed->Tick : 0;
        double nextWrite = WRITE_SECONDS;
        if (resumed) {
            // The report files may be older than the checkpoint, or cut short by the stop.
            const double played = static_cast<double>(firstTick) * GameLoop::FIXED_DELTA;
            player->Report().Write(options.reportDir, played);
            nextWrite = NextWrite(played);
        }
        // The battle loop alone: the resumed run's first report is set-up.
        auto wallStart = std::chrono::steady_clock::now();
        AutoSave autoSave;
        for (int64_t tick = firstTick; tick < ticks; ++tick) {
            double played = static_cast<double>(tick) * GameLoop::FIXED_DELTA;
            if (reporting && played + 1e-9 >= nextWrite) {
                // A run that is stopped leaves what it saw, and can go on from it.
                nextWrite = NextWrite(played);
                if (checkpointing) {
                    TakeCheckpoint(options, tick, *player).Write(options.reportDir);
                }
                player->Report().Write(options.reportDir, played);
            }
            if (script != nullptr) {
                script->RunDue(played);
            }
            if (player != nullptr) {
                player->Act(played);
            }
            autoSave.Update(played);
            GameLoop::Tick();
            GameLoop::Frame(GameLoop::FIXED_DELTA);
            virtualClock->Advance(CLOCK_TICKS_PER_GAME_TICK);
        }
        autoSave.Update(static_cast<double>(ticks) * GameLoop::FIXED_DELTA);
        GameHelper::SaveArchive(ArchiveKey::Profile);
        int64_t saves = GameHelper::SaveCount() - savesBefore;
        double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (checkpointing) {
            // Taken before the last observations, so a longer run resumed from it sees them too.
            TakeCheckpoint(options, ticks, *player).Write(options.reportDir);
        }

        nlohmann::ordered_json summary = Summary(options, ticks, saves, autoSave, wallSeconds);
        if (resumed) {
            summary["resumed_at"] = static_cast<double>(resumed->Tick) / TICKS_PER_SECOND;
        }
        if (player != nullptr) {
            player->Finish(options.seconds);
            if (reporting) {
                player->Report().Write(options.reportDir, options.seconds);
            }
            summary["pacing"] = player->Report().Summary(options.seconds);
        }
        out << summary.dump() << '\n';
        ShutdownGame();
        const GameHelper::SaveHealth& health = GameHelper::Health();
        if (health.failures > 0) {
            err << "brickstorm sim: " << health.failures << " saves failed"
                << (health.failing ? ", the last one kept nothing: " + health.reason : std::string()) << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm sim: " << e.what() << '\n';
        return 1;
    }
}
