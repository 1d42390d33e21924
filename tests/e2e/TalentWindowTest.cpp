// The talent and reborn page in a real window: a player at level 25 buys a talent and is reborn
// by taps, the same script headless gives the same profile, and the page draws in every language.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "WindowHarness.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/Options.h"
#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "platform/Device.h"

namespace fs = std::filesystem;
using e2e::Png;
using e2e::Rgb;

namespace {

constexpr const char* TALENT = "Canvas/Battle/Pages/Talent/";

/// A save at level 25 with the talent tab, 100 gems (three talents within reach), gold and a few
/// balls, in language.
void WriteSave(const fs::path& path, kLanguage language) {
    Profile profile;
    profile.Level = 25;
    profile.Timestamp = Device::SystemNow().Ticks;
    profile.Features = FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Upgrade | FeatureMask::Chart |
                       FeatureMask::Talent;
    profile.Coin = 50'000;
    profile.Gold = 5'000;
    profile.Gems = 100;
    profile.Launchers.at(1001).Count = 10;
    profile.SetTalentLevel(1003, 10);
    Options options;
    options.Language = language;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT OR REPLACE INTO kv VALUES('Archive_Profile', '" +
        GameHelper::ProfileToJson(profile) + "');" + "INSERT OR REPLACE INTO kv VALUES('Archive_Options', '" +
        GameHelper::OptionsToJson(options) + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

/// Opens the talent tab, buys the first talent, then the reborn and its confirm.
std::string BuyAndRebornScript() {
    return std::string("at 0.3 click Canvas/Battle/Tabs/Tab3\n") + "at 1 click " + TALENT +
           "List/Item1001/Buy\n" + "at 1.5 click " + TALENT + "Reborn/Button\n" +
           "at 2.2 click Canvas/PopupRoot/StandardPopup/Confirm\n";
}

class TalentWindowTest : public e2e::WindowTest {};

TEST_F(TalentWindowTest, APlayerBuysATalentAndIsRebornByTapsAndTheHeadlessScriptEndsTheSame) {
    const fs::path window = _dir / "window.db";
    WriteSave(window, kLanguage::English);
    const fs::path script = WriteScript(BuyAndRebornScript());
    fs::path shot = _dir / "reborn.png";
    ASSERT_EQ(e2e::RunGame({"--save", window.string(), "--script", script.string(), "--screenshot",
                            shot.string(), "--screenshot-at", "3", "--quit-at", "3.2"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    const nlohmann::json tapped = e2e::SavedProfile(window);
    ASSERT_FALSE(tapped.is_null());
    EXPECT_EQ(tapped.at("Level").get<int32_t>(), 1);
    EXPECT_EQ(tapped.at("Gems").get<int64_t>(), 100 - 20 + 1);
    EXPECT_EQ(tapped.at("Coin").get<int64_t>(), 12'400);
    EXPECT_EQ(tapped.at("Talents").at("1001").get<int32_t>(), 1);
    EXPECT_EQ(tapped.at("Counters").at(std::to_string(CounterKey::REBORN_COUNT)).get<int64_t>(), 1);
    EXPECT_EQ(tapped.at("Launchers").at("1001").at("Count").get<int32_t>(), 0);

    // The popup is gone and the page is still the one shown: the orange reborn button at the
    // bottom right of the page area (the default window draws the canvas at half size).
    Png png(shot);
    auto orange = [](Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 90; };
    EXPECT_GT(png.Count(375, 835, 525, 895, orange), 4000);

    // The same taps in a headless run, and the script's own reborn in place of the two taps.
    const fs::path headless = _dir / "headless.db";
    WriteSave(headless, kLanguage::English);
    const std::string text = std::string("at 0.3 click Canvas/Battle/Tabs/Tab3\n") + "at 1 click " + TALENT +
                             "List/Item1001/Buy\n" + "at 1.5 reborn\n";
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "3", "--save", headless.string(), "--script",
                            WriteScript(text).string()},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    const nlohmann::json scripted = e2e::SavedProfile(headless);
    for (const char* field : {"Level", "Coin", "Gold", "Gems", "Talents", "Launchers", "Features"}) {
        EXPECT_EQ(scripted.at(field), tapped.at(field)) << field;
    }
    EXPECT_EQ(scripted.at("Counters").at(std::to_string(CounterKey::REBORN_COUNT)).get<int64_t>(), 1);
}

TEST_F(TalentWindowTest, AHeadlessRebornBelowLevelTwentyOneIsRefusedAndTheLogSaysWhy) {
    const fs::path save = _dir / "save.db";
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", save.string(), "--script",
                            WriteScript("at 0.5 reborn\n").string()},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    EXPECT_EQ(e2e::SavedProfile(save).at("Level").get<int32_t>(), 1);
    const std::string log = e2e::ReadFile(_dir / "brickstorm.log");
    EXPECT_NE(log.find("script line 1: refused, a reborn now pays no gem"), std::string::npos) << log;
}

class TalentLanguageWindowTest : public TalentWindowTest, public ::testing::WithParamInterface<kLanguage> {};

TEST_P(TalentLanguageWindowTest, ThePageDrawsItsRowsAndItsRebornPanel) {
    const fs::path save = _dir / "save.db";
    WriteSave(save, GetParam());
    fs::path shot = _dir / "talent.png";
    ASSERT_EQ(e2e::RunGame({"--save", save.string(), "--script",
                            WriteScript("at 0.3 click Canvas/Battle/Tabs/Tab3\n").string(), "--screenshot",
                            shot.string(), "--screenshot-at", "1.2", "--quit-at", "1.4"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    Png png(shot);
    auto orange = [](Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 90; };
    EXPECT_GT(png.Count(375, 835, 525, 895, orange), 4000);
    // Light glyphs of the descriptions beside the icons, in each of the five rows.
    auto light = [](Rgb c) { return c.Luminance() > 180; };
    for (int32_t row = 0; row < 5; ++row) {
        const int32_t top = 660 + row * 50;
        EXPECT_GT(png.Count(48, top, 230, top + 40, light), 40) << "row " << row;
    }
    // The blue buy buttons with their prices.
    auto blue = [](Rgb c) { return c.b > 200 && c.r < 120; };
    EXPECT_GT(png.Count(240, 660, 350, 900, blue), 5000);
}

INSTANTIATE_TEST_SUITE_P(Languages, TalentLanguageWindowTest,
                         ::testing::Values(kLanguage::English, kLanguage::Japanese, kLanguage::Simplified,
                                           kLanguage::Traditional),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
