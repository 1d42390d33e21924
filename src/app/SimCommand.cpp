/*
 * Runs the game without real-time pacing: it installs a virtual clock, boots the game, then steps
 * a fixed number of ticks and prints one line of JSON about the result. Script, auto player,
 * autosave and game loop all take their time from the same tick count. The clock must be installed
 * before the game is prepared, and the summary must be taken before ShutdownGame, since it reads
 * the live scene and profile.
 */
#include "app/SimCommand.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <ostream>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/HeadlessBoot.h"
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
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "rules/World.h"

namespace {

// Seeded runs start from the same calendar moment, so offline earnings and the clock-derived
// values replay too.
constexpr LocalTime SEEDED_START{.Year = 2026, .Month = 1, .Day = 1, .Hour = 12};
// One tick of the virtual clock: 0.02 s in 100 ns ticks.
constexpr int64_t CLOCK_TICKS_PER_GAME_TICK = 200'000;

// Reads the end state from the global profile and the current scene. When the scene has no field,
// the field's counts are 0 and the boss is null, so the same members are present in either case.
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
    // Walks the whole key range instead of the map, so a counter that was never stored still
    // appears as 0.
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
    // The reason appears only while saving is still failing; after a recovery it is null, although
    // save_failures keeps its count.
    summary["save_error"] = health.failing ? nlohmann::ordered_json(health.reason) : nlohmann::ordered_json();
    summary["longest_unsaved_seconds"] = autoSave.LongestUnsaved();
    summary["wall_seconds"] = wallSeconds;
    return summary;
}

}  // namespace

int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // A malformed script stops the run before it starts.
        std::unique_ptr<SimScript> script;
        if (!options.scriptPath.empty()) {
            script = std::make_unique<SimScript>(SimScript::Load(options.scriptPath));
        }
        auto clock = std::make_unique<VirtualClock>(options.seed ? SEEDED_START : Device::SystemNow());
        // SetClock takes over ownership, so this plain pointer is kept to advance the clock from
        // the loop. It is valid only as long as that clock stays installed.
        VirtualClock* virtualClock = clock.get();
        Device::SetClock(std::move(clock));
        // The clock above is the sim's own; a stamp from it would pay a later real start for
        // time that never passed (or lose time when it runs ahead).
        GameHelper::UseRealTimeStamps(true);

        PrepareGame({options.savePath, options.assetsDir});
        if (options.seed) {
            // Nothing between the world set-up and the battle draws from the generator, so
            // seeding here is seeding right after it.
            int32_t seed = *options.seed;
            // Registered before the boot sequence runs. The seed is applied each time this builder
            // is called, so building the battle scene again restarts the same random sequence.
            SceneManager::Register(SceneName::Battle, [seed] {
                World::Random = RandomX(seed);
                BuildBattleScene();
            });
        }
        RunBootSequence();
        std::unique_ptr<AutoPlayer> player;
        if (options.autoplay) {
            player = std::make_unique<AutoPlayer>(
                AutoPlayer::Settings{.TapsPerSecond = options.tapsPerSecond,
                                     .Seed = static_cast<uint32_t>(options.seed.value_or(0)),
                                     .ReportDir = options.reportDir});
        }

        auto wallStart = std::chrono::steady_clock::now();
        // Taken after the boot, so that saves made while booting are not counted as part of the
        // run.
        int64_t savesBefore = GameHelper::SaveCount();
        // At 50 ticks per second, 10 s gives 500 ticks and 90.5 s gives 4525. Rounding keeps a
        // product that falls just below a whole number from losing a tick.
        auto ticks = static_cast<int64_t>(std::llround(options.seconds * 50.0));
        AutoSave autoSave;
        for (int64_t tick = 0; tick < ticks; ++tick) {
            // Computed from the tick index rather than summed up, so rounding errors do not build
            // up over a long run.
            double played = static_cast<double>(tick) * GameLoop::FIXED_DELTA;
            // Script and player act before the tick, so their actions take effect in the same
            // step. The script goes first when both are due.
            if (script != nullptr) {
                script->RunDue(played);
            }
            if (player != nullptr) {
                player->Act(played);
            }
            autoSave.Update(played);
            GameLoop::Tick();
            GameLoop::Frame(GameLoop::FIXED_DELTA);
            // Advanced once per tick by the same 0.02 s, which keeps the virtual clock level with
            // the played time.
            virtualClock->Advance(CLOCK_TICKS_PER_GAME_TICK);
        }
        // The loop's last update was for the start of the final tick; this one brings the autosave
        // up to the end of the run.
        autoSave.Update(static_cast<double>(ticks) * GameLoop::FIXED_DELTA);
        // Stores the end state whatever the autosave last wrote. It comes before the subtraction,
        // so this save is part of the reported number.
        GameHelper::SaveArchive(ArchiveKey::Profile);
        int64_t saves = GameHelper::SaveCount() - savesBefore;
        double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

        nlohmann::ordered_json summary = Summary(options, ticks, saves, autoSave, wallSeconds);
        if (player != nullptr) {
            // Finish comes before the report is read, and both get the requested seconds as the
            // end of the run.
            player->Finish(options.seconds);
            summary["pacing"] = player->Report().Summary(options.seconds);
        }
        out << summary.dump() << '\n';
        ShutdownGame();
        const GameHelper::SaveHealth& health = GameHelper::Health();
        // Even one failed save makes the exit code 1, also when a later save succeeded. The
        // summary has already been printed by then, so a caller gets both.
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
