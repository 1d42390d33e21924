/*
 * Drives the real start-up frame by frame and then turns the global state it leaves behind into
 * one line of JSON. The order matters: PrepareGame opens the save and registers the scenes,
 * RunBootSequence fills GameData, and only then does the report read it. An exception on the way
 * becomes one line on err and exit code 1.
 */
#include "app/BootCommand.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <ostream>

#include "app/HeadlessBoot.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "core/TableDataManager.h"
#include "platform/SceneManager.h"

namespace {

// The ordered type keeps the keys in the order written here. Each entry must stay a name and value
// pair, since that shape is what makes the library build an object instead of an array.
nlohmann::ordered_json SkillReport() {
    return {
        {"GiantKiller", GameData::GiantKiller()},
        {"KeepGold", GameData::KeepGold()},
        {"Solidarity", GameData::Solidarity()},
        {"ControlLaser", GameData::ControlLaser()},
        {"EnhanceExplosion", GameData::EnhanceExplosion()},
        {"AreaClick", GameData::AreaClick()},
        {"Crit", GameData::Crit()},
        {"Lazy", GameData::Lazy()},
        {"Destroyer", GameData::Destroyer()},
        {"EnhanceShard", GameData::EnhanceShard()},
        {"RecycleShard", GameData::RecycleShard()},
        {"EndlessShard", GameData::EndlessShard()},
        {"EnhanceLaser", GameData::EnhanceLaser()},
        {"Conduction", GameData::Conduction()},
        {"ContinuousClick", GameData::ContinuousClick()},
        {"Dot", GameData::Dot()},
        {"Spread", GameData::Spread()},
        {"EnhanceCorrosion", GameData::EnhanceCorrosion()},
    };
}

}  // namespace

int RunBootCommand(const BootOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // Has to run before the registration below, because it registers the full battle under the
        // same scene name.
        PrepareGame({options.savePath, options.assetsDir});
        // The boot ends at its hand-over; the battle it asks for is left empty.
        SceneManager::Register(SceneName::Battle, [] {});
        RunBootSequence();

        nlohmann::ordered_json report;
        // Parsed back from text so that the record nests as an object instead of an escaped
        // string.
        report["profile"] = nlohmann::ordered_json::parse(GameHelper::ProfileToJson(GameData::TheProfile()));
        report["options"] = nlohmann::ordered_json::parse(GameHelper::OptionsToJson(GameData::TheOptions()));
        report["offline_coin"] = GameData::OfflineCoin();
        report["language"] = static_cast<int>(TableDataManager::Language());
        report["skills"] = SkillReport();
        // Starts as an explicit object, so an empty map prints {} and not null.
        nlohmann::ordered_json goldBreak = nlohmann::ordered_json::object();
        for (const auto& [entry, allowed] : GameData::GoldBreak()) {
            goldBreak[std::to_string(entry)] = allowed;
        }
        report["gold_break"] = goldBreak;
        out << report.dump() << '\n';
        ShutdownGame();
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm boot: " << e.what() << '\n';
        return 1;
    }
}
