// The long game in one sitting, by taps in a real window: a talent bought, a boss summoned and
// beaten, its medal spent on a skill, the manual paged, the skills reset, and a reborn.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuiltTables.h"
#include "WindowHarness.h"
#include "core/ArchiveKey.h"
#include "core/BossTableData.h"
#include "core/FeatureMask.h"
#include "core/Options.h"
#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TABS = "Canvas/Battle/Tabs/";
constexpr const char* TALENT = "Canvas/Battle/Pages/Talent/";
constexpr const char* EVOLUTION = "Canvas/Battle/Pages/Evolution/";
constexpr const char* POPUPS = "Canvas/PopupRoot/";

class LongGameWindowTest : public e2e::WindowTest {
  protected:
    /// A player at level 25 with every page open, gems, gold and a strong tap, no medal yet,
    /// stamped now so no offline earnings are offered.
    static void WriteSave(const fs::path& path) {
        Profile profile;
        profile.Level = 25;
        profile.Timestamp = Device::SystemNow().Ticks;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Talent |
                           FeatureMask::Evolution | FeatureMask::Quest | FeatureMask::Chart;
        profile.Gems = 40;
        profile.Gold = 5000;
        profile.Medals = 0;
        // The strongest tap a save may hold (its level's price must fit the coins) times the
        // power talent's top level: 30 of the script's 40 taps beat the first boss's one life.
        profile.ClickLevel = 400;
        profile.SetTalentLevel(1003, 10);
        ParseBuiltTables();
        const BossTableData* first = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, 1001);
        ASSERT_NE(first, nullptr);
        ASSERT_LE(first->Health(), 30 * 400 * 11) << "the first boss outlasts the taps";
        KeyValueStore& store = KeyValueStore::Instance();
        store.Open(path.string());
        store.SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        store.SetString(ArchiveKey::Options, GameHelper::OptionsToJson(Options()));
        store.Close();
    }
};

TEST_F(LongGameWindowTest, ATalentABossBeatenASkillTheManualAResetAndAReborn) {
    const fs::path save = Save();
    WriteSave(save);
    std::string script;
    auto at = [&script](double seconds, const std::string& action) {
        script += "at " + std::to_string(seconds) + " " + action + "\n";
    };
    at(0.3, std::string("click ") + TABS + "Tab3");
    at(0.8, std::string("click ") + TALENT + "List/Item1001/Buy");
    at(1.3, std::string("click ") + TABS + "Tab4");
    at(1.8, std::string("click ") + EVOLUTION + "Summon");
    // The boss stands at the field's centre; the strong tap beats its one life in a few taps.
    for (int32_t i = 0; i < 40; ++i) {
        at(2.5 + 0.1 * i, "tap 0 0");
    }
    // The column's free first cell, then the one below it for the boss's medal.
    at(7.0, std::string("click ") + EVOLUTION + "Grid/Column0/Cell0");
    at(7.5, std::string("click ") + POPUPS + "EvolutionDetailPopup/Evolute");
    at(8.0, std::string("click ") + EVOLUTION + "Grid/Column0/Cell1");
    at(8.5, std::string("click ") + POPUPS + "EvolutionDetailPopup/Evolute");
    at(9.0, std::string("click ") + EVOLUTION + "Manual");
    at(9.5, std::string("click ") + POPUPS + "ManualPopup/Next");
    at(10.0, std::string("click ") + POPUPS + "ManualPopup/Prev");
    at(10.5, std::string("click ") + POPUPS + "ManualPopup/Close");
    at(11.0, std::string("click ") + EVOLUTION + "Reset");
    at(11.5, std::string("click ") + POPUPS + "StandardPopup/Confirm");
    at(12.0, std::string("click ") + TABS + "Tab3");
    at(12.5, std::string("click ") + TALENT + "Reborn/Button");
    at(13.0, std::string("click ") + POPUPS + "StandardPopup/Confirm");
    const fs::path file = WriteScript(script);
    const fs::path log = Log();
    const fs::path shot =
        fs::path(BRICKSTORM_BINARY_DIR) / "Testing" / "screenshots" / "long_game_manual.png";
    fs::create_directories(shot.parent_path());
    ASSERT_EQ(e2e::RunGame({"--save", save.string(), "--script", file.string(), "--screenshot", shot.string(),
                            "--screenshot-at", "9.8", "--quit-at", "13.5"},
                           log),
              0)
        << e2e::ReadFile(log);
    EXPECT_EQ(e2e::ReadFile(log).find("refused"), std::string::npos) << e2e::ReadFile(log);

    const nlohmann::json profile = e2e::SavedProfile(save);
    ASSERT_FALSE(profile.is_null());
    EXPECT_EQ(profile.at("Talents").value("1001", 0), 1) << "the talent bought";
    EXPECT_EQ(profile.at("BossIndex").get<int32_t>(), 1) << "the first boss beaten";
    // The boss paid one medal, the skill took it and the reset gave it back.
    EXPECT_EQ(profile.at("Medals").get<int64_t>(), 1);
    EXPECT_EQ(profile.at("Evolutions").value("1001", 0), 0) << "the skills taken back";
    EXPECT_EQ(profile.at("Evolutions").value("1002", 0), 0);
    // Without the keep-gold skill (taken back by the reset) a reborn leaves no gold.
    EXPECT_EQ(profile.at("Gold").get<int64_t>(), 0);
    EXPECT_EQ(profile.at("Level").get<int32_t>(), 1) << "reborn";
    EXPECT_GT(profile.at("Gems").get<int64_t>(), 0);
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
