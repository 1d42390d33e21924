/*
 * Plays a headless game for a set number of ticks on a virtual clock, then prints its object tree.
 * The script and the source save are read first, so a bad one fails before the game is prepared.
 * The records read are written into a scratch save, and the game boots from that. Exceptions
 * derived from std::exception become one message and exit code 1.
 */
#include "app/UiTreeCommand.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/HeadlessBoot.h"
#include "app/ScratchSave.h"
#include "app/SimScript.h"
#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/KeyValueStore.h"
#include "screens/UiTree.h"

namespace {

// The virtual clock's 100 ns ticks in one game tick.
constexpr int64_t CLOCK_TICKS_PER_GAME_TICK = 200'000;

struct Records {
    std::string profile;
    std::string options;
};

/// The stored profile and options of the save at path, read and left as they were.
Records ReadRecords(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) {
        throw std::runtime_error("no save at " + path);
    }
    KeyValueStore& store = KeyValueStore::Instance();
    store.Open(path);
    Records records{store.GetString(ArchiveKey::Profile), store.GetString(ArchiveKey::Options)};
    // The store is one shared instance, so it must let go of the source save before the game is
    // prepared on the scratch one.
    store.Close();
    return records;
}

}  // namespace

int RunUiTreeCommand(const UiTreeOptions& options, std::ostream& out, std::ostream& err) {
    try {
        std::unique_ptr<SimScript> script;
        if (!options.scriptPath.empty()) {
            script = std::make_unique<SimScript>(SimScript::Load(options.scriptPath));
        }
        std::optional<Records> records;
        if (!options.savePath.empty()) {
            records = ReadRecords(options.savePath);
        }
        auto clock = std::make_unique<VirtualClock>(Device::SystemNow());
        // Device takes ownership of the clock in the next line; this plain pointer is kept to
        // advance it in the loop.
        VirtualClock* virtualClock = clock.get();
        Device::SetClock(std::move(clock));
        GameHelper::UseRealTimeStamps(true);

        ScratchSave scratch;
        PrepareGame({scratch.Path().string(), options.assetsDir});
        if (records) {
            std::vector<std::pair<std::string, std::string>> entries;
            for (const auto& [key, text] : {std::pair{ArchiveKey::Profile, records->profile},
                                            std::pair{ArchiveKey::Options, records->options}}) {
                // An empty record is not written, so its key is left as the new save has it.
                if (!text.empty()) {
                    entries.emplace_back(key, text);
                }
            }
            // Has to happen before the boot sequence, which would otherwise start without the
            // copied records.
            KeyValueStore::Instance().SetStrings(entries);
        }
        RunBootSequence();
        // Rounded because single-precision 0.02 puts the quotient slightly off a whole number.
        // With at = 1 this gives 50 ticks, and the script last sees 49 × 0.02 = 0.98 s.
        const auto ticks = static_cast<int64_t>(std::llround(options.at / GameLoop::FIXED_DELTA));
        for (int64_t tick = 0; tick < ticks; ++tick) {
            if (script != nullptr) {
                script->RunDue(static_cast<double>(tick) * GameLoop::FIXED_DELTA);
            }
            GameLoop::Tick();
            GameLoop::Frame(GameLoop::FIXED_DELTA);
            // Keeps the clock in step with game time: 50 ticks add 50 × 200,000 × 100 ns = 1 s.
            virtualClock->Advance(CLOCK_TICKS_PER_GAME_TICK);
        }
        const nlohmann::ordered_json tree = UiTree::Describe();
        if (options.json) {
            out << tree.dump(2) << '\n';
        } else {
            UiTree::Print(tree, out);
        }
        ShutdownGame();
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm ui-tree: " << e.what() << '\n';
        return 1;
    }
}
