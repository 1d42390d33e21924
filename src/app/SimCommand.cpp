#include "app/SimCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/HeadlessBoot.h"
#include "app/SimScript.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/SimCheckpoint.h"
#include "battle/MonoBoss.h"
#include "battle/MonoWorld.h"
#include "core/ArchiveKey.h"
#include "core/AutoSave.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SaveBatch.h"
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
#include "screens/GameScenes.h"
#include "util/JsonReader.h"

namespace {

// Seeded runs start from the same calendar moment, so offline earnings and the clock-derived
// values replay too.
constexpr LocalTime SEEDED_START{.Year = 2026, .Month = 1, .Day = 1, .Hour = 12};
// A scheduled player's calendar begins at midnight, so its sittings fall at their times of day.
constexpr LocalTime SCHEDULE_START{.Year = 2026, .Month = 1, .Day = 1};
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

/// The signal that asked the run to stop; 0 while none did.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

/// SIGTERM, SIGINT and SIGHUP end the run at the next tick, which then saves and prints its summary
/// as at its end; the earlier handlers come back when the run is over.
class StopSignals {
  public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < SIGNALS.size(); ++i) {
            sigaction(SIGNALS[i], &action, &_previous[i]);
        }
    }
    ~StopSignals() {
        for (size_t i = 0; i < SIGNALS.size(); ++i) {
            sigaction(SIGNALS[i], &_previous[i], nullptr);
        }
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    static constexpr std::array<int, 3> SIGNALS = {SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, 3> _previous{};
};

/// Makes the report folder and proves a file can be written in it, so a bad --report stops the
/// run before it plays instead of at its first report write.
void CheckReportFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("--report {}: cannot be made: {}", folder.string(), error.message()));
    }
    const std::filesystem::path probe = folder / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, "\n", 1) == 1;
    const int cause = errno;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    if (!written) {
        throw std::runtime_error(
            fmt::format("--report {}: cannot be written: {}", folder.string(), std::strerror(cause)));
    }
}

/// The clock a run starts on: a seeded run's fixed moment, else now; a resumed run's own; for a
/// scheduled player, the midnight its calendar starts from.
std::unique_ptr<VirtualClock> StartClock(const SimOptions& options, const SimCheckpoint* resumed) {
    if (options.habits.Scheduled()) {
        return std::make_unique<VirtualClock>(SCHEDULE_START);
    }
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

/// The game as the sim starts it, on the generator given.
void RegisterBattle(const RandomX& random) {
    SceneManager::Register(SceneName::Battle, [random] {
        World::Random() = random;
        BuildBattleScene();
    });
}

/// Stretches of the clock the player plays, in calendar seconds; one for an unscheduled player.
std::vector<std::pair<double, double>> Sittings(const SimOptions& options) {
    if (!options.habits.Scheduled()) {
        return {{0.0, options.seconds}};
    }
    return options.habits.Sittings(options.seconds);
}

/// The player closes the game after its sitting, as a player would: the quit saves the profile
/// and the scene goes. The clock moves on to the next sitting and the game starts again, on the
/// generator where it was (a seeded run replays). Without offline earnings the game starts again
/// at once and the clock moves on after, so the absence pays nothing.
void Reopen(VirtualClock& clock, double closedAt, double opensAt, bool offlineEarnings) {
    GameHelper::SaveArchive(ArchiveKey::Profile);
    const RandomX random = World::Random();
    SceneManager::Clear();
    // A new process: nothing earned in the last one is counted in the income readout.
    GameData::DamageCoin() = 0;
    const auto away = static_cast<int64_t>(std::llround((opensAt - closedAt) * TICKS_PER_SECOND)) *
                      CLOCK_TICKS_PER_GAME_TICK;
    if (offlineEarnings) {
        clock.Advance(away);
    }
    RegisterBattle(random);
    RunBootSequence();
    if (!offlineEarnings) {
        clock.Advance(away);
    }
}

/// Where the run stands at the start of tick.
SimCheckpoint TakeCheckpoint(const SimOptions& options, int64_t tick, const AutoPlayer& player) {
    SimCheckpoint checkpoint;
    checkpoint.Tick = tick;
    checkpoint.ClockTicks = Device::Now().Ticks;
    checkpoint.Random = World::Random().Seed();
    checkpoint.Seed = options.seed;
    checkpoint.TapsPerSecond = options.tapsPerSecond;
    checkpoint.Physics = Physics2D::Backend();
    Profile profile = GameData::TheProfile();
    profile.Timestamp = checkpoint.ClockTicks;
    checkpoint.ProfileText = GameHelper::ProfileToJson(profile);
    checkpoint.OptionsText = GameHelper::OptionsToJson(GameData::TheOptions());
    checkpoint.Player = player.State();
    return checkpoint;
}

nlohmann::ordered_json Summary(const SimOptions& options, int64_t ticks, int64_t saves,
                               const AutoSave& autoSave, double wallSeconds) {
    const Profile& profile = GameData::TheProfile();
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
        const bool scheduled = options.habits.Scheduled();
        if (scheduled && options.resume) {
            throw std::runtime_error(
                "a scheduled player's run keeps no checkpoint to resume; start it again");
        }
        const std::vector<std::pair<double, double>> sittings = Sittings(options);
        // Ticks of play: a scheduled player plays only in its sittings.
        int64_t ticks = 0;
        for (const auto& [from, to] : sittings) {
            ticks += static_cast<int64_t>(std::llround((to - from) * TICKS_PER_SECOND));
        }
        std::optional<SimCheckpoint> resumed;
        if (options.resume) {
            resumed = ResumedCheckpoint(options, ticks);
        }
        auto clock = StartClock(options, resumed ? &*resumed : nullptr);
        VirtualClock* virtualClock = clock.get();
        if (scheduled && !sittings.empty()) {
            clock->Advance(static_cast<int64_t>(std::llround(sittings.front().first * TICKS_PER_SECOND)) *
                           CLOCK_TICKS_PER_GAME_TICK);
        }
        Device::SetClock(std::move(clock));
        // The clock above is the sim's own; a stamp from it would pay a later real start for
        // time that never passed (or lose time when it runs ahead). A scheduled player's own
        // starts read it, so its saves take it until the last one.
        GameHelper::UseRealTimeStamps(!scheduled);

        PrepareGame({options.savePath, options.assetsDir});
        if (resumed) {
            // The game reopens on the checkpoint's records, in a save of the resumed run's own.
            KeyValueStore::Instance().SetStrings(
                {{ArchiveKey::Profile, resumed->ProfileText}, {ArchiveKey::Options, resumed->OptionsText}});
        }
        if (options.seed || resumed) {
            // Nothing between the world set-up and the battle draws from the generator, so
            // seeding here is seeding right after it.
            RegisterBattle(resumed ? RandomX(resumed->Random) : RandomX(*options.seed));
        }
        RunBootSequence();
        if (resumed) {
            resumed->CheckRecords();
        }
        std::unique_ptr<AutoPlayer> player;
        if (options.autoplay) {
            player = std::make_unique<AutoPlayer>(
                AutoPlayer::Settings{.TapsPerSecond = options.tapsPerSecond,
                                     .Seed = static_cast<uint32_t>(options.seed.value_or(0)),
                                     .Habits = options.habits});
            if (resumed) {
                player->Restore(JsonReader(resumed->Player, resumed->Where, "player"),
                                static_cast<double>(resumed->Tick) * GameLoop::FIXED_DELTA);
            }
        }
        const bool reporting = player != nullptr && !options.reportDir.empty();
        if (reporting) {
            CheckReportFolder(options.reportDir);
        }
        // A scripted run's actions are timed from its start; it is not resumed, so it keeps no checkpoint.
        const bool checkpointing = reporting && script == nullptr && !scheduled;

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
        StopSignals stopSignals;
        size_t sitting = 0;
        int64_t sittingEnd = ticks;
        if (scheduled) {
            sittingEnd = sittings.empty()
                             ? 0
                             : std::llround((sittings[0].second - sittings[0].first) * TICKS_PER_SECOND);
            if (player != nullptr && !sittings.empty()) {
                player->BeginSitting(0.0, sittings[0].first);
            }
        }
        int64_t tick = firstTick;
        for (; tick < ticks && g_stopSignal == 0; ++tick) {
            double played = static_cast<double>(tick) * GameLoop::FIXED_DELTA;
            while (scheduled && tick >= sittingEnd && sitting + 1 < sittings.size()) {
                if (player != nullptr) {
                    player->LeaveGame(played);
                }
                const double closedAt = sittings[sitting].second;
                sitting += 1;
                Reopen(*virtualClock, closedAt, sittings[sitting].first, options.habits.OfflineEarnings);
                sittingEnd +=
                    std::llround((sittings[sitting].second - sittings[sitting].first) * TICKS_PER_SECOND);
                if (player != nullptr) {
                    player->BeginSitting(played, sittings[sitting].first);
                }
            }
            if (reporting && played + 1e-9 >= nextWrite) {
                // A run that is stopped leaves what it saw, and can go on from it.
                nextWrite = NextWrite(played);
                if (checkpointing) {
                    TakeCheckpoint(options, tick, *player).Write(options.reportDir);
                }
                player->Report().Write(options.reportDir, played);
            }
            {
                // What the tick's actions and rules ask to save is written once, as the tick ends.
                const SaveBatch saves;
                if (script != nullptr) {
                    script->RunDue(played);
                }
                if (player != nullptr) {
                    player->Act(played);
                }
                autoSave.Update(played);
                GameLoop::Tick();
                GameLoop::Frame(GameLoop::FIXED_DELTA);
            }
            virtualClock->Advance(CLOCK_TICKS_PER_GAME_TICK);
        }
        const int stopSignal = g_stopSignal;
        // A stopped run ends where it stood, as a run asked for that long would.
        ticks = tick;
        const double playedSeconds = static_cast<double>(ticks) * GameLoop::FIXED_DELTA;
        autoSave.Update(playedSeconds);
        if (scheduled && player != nullptr) {
            player->LeaveGame(playedSeconds);
        }
        GameHelper::UseRealTimeStamps(true);
        GameHelper::SaveArchive(ArchiveKey::Profile);
        int64_t saves = GameHelper::SaveCount() - savesBefore;
        double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (checkpointing) {
            // Taken before the last observations, so a longer run resumed from it sees them too.
            TakeCheckpoint(options, ticks, *player).Write(options.reportDir);
        }

        nlohmann::ordered_json summary = Summary(options, ticks, saves, autoSave, wallSeconds);
        if (stopSignal != 0) {
            summary["seconds"] = playedSeconds;
            summary["stopped_by"] = strsignal(stopSignal);
        }
        if (scheduled) {
            summary["played_seconds"] = static_cast<double>(ticks) / TICKS_PER_SECOND;
            summary["sittings"] = sittings.size();
        }
        if (resumed) {
            summary["resumed_at"] = static_cast<double>(resumed->Tick) / TICKS_PER_SECOND;
        }
        if (player != nullptr) {
            player->Finish(playedSeconds);
            if (reporting) {
                player->Report().Write(options.reportDir, playedSeconds);
            }
            summary["pacing"] = player->Report().Summary(playedSeconds);
        }
        out << summary.dump() << '\n';
        ShutdownGame();
        // The exit says whether progress was lost: saves that failed and then went through lost nothing.
        const GameHelper::SaveHealth& health = GameHelper::Health();
        if (health.failing) {
            err << "brickstorm sim: " << health.failures
                << " saves failed, the last one kept nothing: " << health.reason << '\n';
            return 1;
        }
        if (health.failures > 0) {
            err << "brickstorm sim: " << health.failures
                << " saves failed and were made again; nothing was lost\n";
        }
        if (stopSignal != 0) {
            err << "brickstorm sim: stopped by " << strsignal(stopSignal) << " at " << playedSeconds
                << " s; the game was saved\n";
            return 128 + stopSignal;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm sim: " << e.what() << '\n';
        return 1;
    }
}
