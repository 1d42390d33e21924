// The evolution page in a real window: a skill bought through its detail popup, a boss summoned
// and left and the skills reset by taps on the page; the headless script's summon, leave and
// reset-skills end the same; the page and its popup draw in every language.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "ParamNames.h"
#include "WindowHarness.h"
#include "core/ArchiveKey.h"
#include "core/FeatureMask.h"
#include "core/Options.h"
#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;
using e2e::Png;
using e2e::Rgb;

namespace {

constexpr const char* PAGE = "Canvas/Battle/Pages/Evolution/";

// Probes of the default window, which draws the 1080 × 1920 canvas at half size.
bool Cyan(Rgb c) {
    return c.r < 90 && c.g > 170 && c.b > 170;
}
bool White(Rgb c) {
    return c.r > 170 && c.g > 170 && c.b > 170;
}
/// The top edge of row r of the tree's cells, and the left edge of column c.
int32_t CellTop(int32_t row) {
    return 701 + row * 38;
}
int32_t CellLeft(int32_t column) {
    return 4 + column * 89;
}
/// Pixels of a cell (column, row) for which test holds.
template <class Test>
int32_t CountInCell(const Png& png, int32_t column, int32_t row, Test test) {
    return png.Count(CellLeft(column), CellTop(row), CellLeft(column) + 86, CellTop(row) + 35, test);
}

class EvolutionWindowTest : public e2e::WindowTest {
  protected:
    /// A save at level 25 with the evolution tab, 10000 gold, 3 medals and the first skill owned,
    /// stamped now so no offline earnings are offered.
    static void WriteSave(const fs::path& path, kLanguage language) {
        Profile profile;
        profile.Level = 25;
        profile.Timestamp = Device::SystemNow().Ticks;
        profile.Features =
            FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Talent | FeatureMask::Evolution;
        profile.Gold = 10000;
        profile.Medals = 3;
        profile.SetEvolutionValue(1001, 1);
        Options options;
        options.Language = language;
        KeyValueStore& store = KeyValueStore::Instance();
        store.Open(path.string());
        store.SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        store.SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
        store.Close();
    }
};

TEST_F(EvolutionWindowTest, TapsBuyASkillSummonLeaveAndResetAndTheHeadlessScriptEndsTheSame) {
    const fs::path window = _dir / "window.db";
    WriteSave(window, kLanguage::English);
    const std::string buy = std::string("at 0.3 click Canvas/Battle/Tabs/Tab4\n") + "at 0.8 click " + PAGE +
                            "Grid/Column0/Cell1\n" +
                            "at 1.4 click Canvas/PopupRoot/EvolutionDetailPopup/Evolute\n";
    const std::string taps = buy + "at 2 click " + PAGE + "Summon\n" + "at 2.8 click " + PAGE + "Leave\n" +
                             "at 3.2 click " + PAGE + "Reset\n" +
                             "at 3.8 click Canvas/PopupRoot/StandardPopup/Confirm\n";
    const fs::path shot = _dir / "fight.png";
    ASSERT_EQ(e2e::RunGame({"--save", window.string(), "--script", WriteScript(taps).string(), "--screenshot",
                            shot.string(), "--screenshot-at", "2.5", "--quit-at", "4.2"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    const nlohmann::json tapped = e2e::SavedProfile(window);
    ASSERT_FALSE(tapped.is_null());
    // One medal for the skill and back from the reset (the first cell is free); 3000 gold for the
    // summon, 500 for the reset; the fight left pays nothing.
    EXPECT_EQ(tapped.at("Medals").get<int64_t>(), 3);
    EXPECT_EQ(tapped.at("Gold").get<int64_t>(), 10000 - 3000 - 500);
    EXPECT_EQ(tapped.at("BossIndex").get<int32_t>(), 0);
    EXPECT_EQ(tapped.at("Evolutions").value("1002", 0), 0);

    // In the fight: the bought cell cyan, the one it opened white, the last of the column grey;
    // Summon has given way to the red Leave button.
    Png png(shot);
    EXPECT_GT(CountInCell(png, 0, 1, Cyan), 300);
    EXPECT_GT(CountInCell(png, 0, 2, White), 300);
    EXPECT_LT(CountInCell(png, 0, 2, Cyan), 20);
    EXPECT_LT(CountInCell(png, 0, 3, White), 20);
    auto red = [](Rgb c) { return c.r > 170 && c.g < 110 && c.b < 110; };
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    EXPECT_GT(png.Count(8, 658, 125, 694, red), 1000);
    EXPECT_LT(png.Count(8, 658, 125, 694, green), 100);

    // Headless, the script's own summon, leave and reset-skills in place of those taps.
    const fs::path headless = _dir / "headless.db";
    WriteSave(headless, kLanguage::English);
    const std::string script = buy + "at 2 summon\nat 2.8 leave\nat 3.2 reset-skills\n";
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "4.2", "--save", headless.string(), "--script",
                            WriteScript(script).string()},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    const nlohmann::json scripted = e2e::SavedProfile(headless);
    for (const char* field : {"Level", "Coin", "Gold", "Medals", "BossIndex", "Evolutions", "Counters"}) {
        EXPECT_EQ(scripted.at(field), tapped.at(field)) << field;
    }
}

TEST_F(EvolutionWindowTest, AHeadlessSummonShortOfGoldIsRefusedAndTheLogSaysWhy) {
    const fs::path save = _dir / "save.db";
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", save.string(), "--script",
                            WriteScript("at 0.5 summon\nat 0.6 leave\n").string()},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    EXPECT_EQ(e2e::SavedProfile(save).at("BossIndex").get<int32_t>(), 0);
    const std::string log = e2e::ReadFile(_dir / "brickstorm.log");
    EXPECT_NE(log.find("script line 1: refused, not enough gold"), std::string::npos) << log;
    EXPECT_NE(log.find("script line 2: refused, no boss fight is running"), std::string::npos) << log;
}

class EvolutionLanguageWindowTest : public EvolutionWindowTest,
                                    public ::testing::WithParamInterface<kLanguage> {};

TEST_P(EvolutionLanguageWindowTest, TheTreeAndALockedCellsDetailDraw) {
    const fs::path save = _dir / "save.db";
    WriteSave(save, GetParam());
    const fs::path shot = _dir / "detail.png";
    ASSERT_EQ(e2e::RunGame({"--save", save.string(), "--script",
                            WriteScript(std::string("at 0.3 click Canvas/Battle/Tabs/Tab4\n") +
                                        "at 0.8 click " + PAGE + "Grid/Column0/Cell2\n")
                                .string(),
                            "--screenshot", shot.string(), "--screenshot-at", "1.6", "--quit-at", "1.8"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    Png png(shot);
    // The owned first cell and the open second one, below the popup.
    EXPECT_GT(CountInCell(png, 0, 0, Cyan), 300);
    EXPECT_GT(CountInCell(png, 0, 1, White), 300);
    // The popup in the middle: light glyphs of its name and description, the yellow prompt of a
    // locked skill, and no Evolute button (no green) beside the blue Close.
    auto light = [](Rgb c) { return c.Luminance() > 180; };
    auto yellow = [](Rgb c) { return c.r > 220 && c.g > 200 && c.b < 60; };
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    EXPECT_GT(png.Count(60, 300, 480, 470, light), 400);
    EXPECT_GT(png.Count(60, 545, 480, 585, yellow), 100);
    EXPECT_LT(png.Count(60, 600, 270, 650, green), 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, EvolutionLanguageWindowTest,
                         ::testing::Values(kLanguage::English, kLanguage::Japanese, kLanguage::Simplified,
                                           kLanguage::Traditional),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
