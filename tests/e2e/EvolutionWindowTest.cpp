// The evolution page in a real window: a skill bought through its detail popup and a boss
// summoned by taps on the page, checked in the save and by pixel probes of the screenshot.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "WindowHarness.h"
#include "core/ArchiveKey.h"
#include "core/FeatureMask.h"
#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;
using e2e::Png;
using e2e::Rgb;

namespace {

class EvolutionWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!e2e::HasDisplay()) {
            GTEST_SKIP() << "no display; scripts/test runs these under xvfb-run";
        }
        _dir = fs::temp_directory_path() / ("brickstorm_e2e_evolution_" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!_dir.empty()) {
            fs::remove_all(_dir);
        }
    }

    /// Stores profile as the game's save.
    void StoreProfile(const Profile& profile) const {
        KeyValueStore& store = KeyValueStore::Instance();
        store.Open((_dir / "save.db").string());
        store.SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        store.Close();
    }

    fs::path _dir;
};

TEST_F(EvolutionWindowTest, TapsOnTheTreeBuyASkillAndSummonSwapsInLeave) {
    Profile profile;
    profile.Level = 25;
    profile.Features =
        FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Talent | FeatureMask::Evolution;
    profile.Gold = 5000;
    profile.Medals = 3;
    profile.SetEvolutionValue(1001, 1);
    StoreProfile(profile);
    const fs::path script = _dir / "script.txt";
    std::ofstream(script) << "at 0.3 click Canvas/PopupRoot/StandardPopup/Confirm\n"
                             "at 0.8 click Canvas/Battle/Tabs/Tab4\n"
                             "at 1.2 click Canvas/Battle/Pages/Evolution/Grid/Column0/Cell1\n"
                             "at 1.8 click Canvas/PopupRoot/EvolutionDetailPopup/Evolute\n"
                             "at 2.4 click Canvas/Battle/Pages/Evolution/Summon\n";
    const fs::path shot = _dir / "evolution.png";
    const fs::path log = _dir / "stderr.txt";
    ASSERT_EQ(e2e::RunGame({"--save", (_dir / "save.db").string(), "--script", script.string(),
                            "--screenshot", shot.string(), "--screenshot-at", "3", "--quit-at", "3.2"},
                           log),
              0);

    const nlohmann::json saved = e2e::SavedProfile(_dir / "save.db");
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved.at("Evolutions").at("1002").get<int32_t>(), 1);
    EXPECT_EQ(saved.at("Medals").get<int64_t>(), 2);
    EXPECT_EQ(saved.at("Gold").get<int64_t>(), 4990);

    // The default window draws the canvas at half size. Cells of column 0, rows 1 to 3: the
    // bought one has a cyan rim, the one it opened a white one, the last a grey one.
    Png png(shot);
    auto cyan = [](Rgb c) { return c.r < 90 && c.g > 170 && c.b > 170; };
    auto white = [](Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; };
    const int32_t cellTop[] = {739, 777, 815};
    EXPECT_GT(png.Count(4, cellTop[0], 90, cellTop[0] + 35, cyan), 300);
    EXPECT_GT(png.Count(4, cellTop[1], 90, cellTop[1] + 35, white), 300);
    EXPECT_LT(png.Count(4, cellTop[1], 90, cellTop[1] + 35, cyan), 20);
    EXPECT_LT(png.Count(4, cellTop[2], 90, cellTop[2] + 35, white), 20);
    // Summon has given way to the red Leave button.
    auto red = [](Rgb c) { return c.r > 170 && c.g < 110 && c.b < 110; };
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    EXPECT_GT(png.Count(8, 658, 125, 694, red), 1000);
    EXPECT_LT(png.Count(8, 658, 125, 694, green), 100);
}

}  // namespace
