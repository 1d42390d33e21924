// What a player sees of their own actions, in a real window: the video stand-in covers the whole
// screen, a refusal tip stands on its plate, a tap in the margin shows no ring, the ×10 selector
// buys ten, and a boss's countdowns each stand under their icon. The screenshots stay for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BuiltTables.h"
#include "WindowHarness.h"
#include "battle/MonoWorld.h"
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
using e2e::Png;
using e2e::Rgb;

namespace {

// The default 540 × 960 window shows the field at 960 / 26 pixels a world unit, the camera's
// centre (0, −3.375) in the middle.
constexpr float PIXELS_PER_UNIT = 960.0f / 26.0f;
int32_t ScreenX(float x) {
    return static_cast<int32_t>(270.0f + x * PIXELS_PER_UNIT);
}
int32_t ScreenY(float y) {
    return static_cast<int32_t>(480.0f - (y + 3.375f) * PIXELS_PER_UNIT);
}

class FeelWindowTest : public e2e::WindowTest {
  protected:
    /// A player at level 10 with the first ball kind, the upgrades and a few balls, stamped now.
    void WriteSave(int64_t coins, int32_t bossIndex = 0) const {
        Profile profile;
        profile.Level = 10;
        profile.Timestamp = Device::SystemNow().Ticks;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Evolution;
        profile.Coin = coins;
        profile.Gold = 10'000'000;
        profile.BossIndex = bossIndex;
        KeyValueStore& store = KeyValueStore::Instance();
        store.Open(Save().string());
        store.SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        store.SetString(ArchiveKey::Options, GameHelper::OptionsToJson(Options()));
        store.Close();
    }

    /// Plays script and returns the screenshot taken at seconds.
    Png Shot(const std::string& script, double seconds, const std::string& name,
             const std::vector<std::string>& extra = {}) const {
        const fs::path shot = fs::path(BRICKSTORM_BINARY_DIR) / "Testing" / "screenshots" / "feel" / name;
        fs::create_directories(shot.parent_path());
        std::vector<std::string> args = {"--save",          Save().string(),
                                         "--script",        WriteScript(script).string(),
                                         "--screenshot",    shot.string(),
                                         "--screenshot-at", std::to_string(seconds),
                                         "--quit-at",       std::to_string(seconds + 0.3)};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(e2e::RunGame(args, Log()), 0) << e2e::ReadFile(Log());
        return Png(shot);
    }
};

bool Lit(Rgb c) {
    return c.Luminance() > 40;
}

TEST_F(FeelWindowTest, TheVideoStandInCoversTheWholeScreen) {
    WriteSave(1'000);
    Png png = Shot("at 1 click Canvas/Battle/Ads\nat 1.5 click Canvas/PopupRoot/StandardPopup/Confirm\n", 2.5,
                   "video.png", {"--ads-cooldown", "0.5"});
    // The HUD strip and the shop rows, bright on any other screen, are black under the video.
    EXPECT_LT(png.Count(0, 0, 540, 60, Lit), 50);
    EXPECT_LT(png.Count(0, 650, 540, 880, Lit), 50);
    // Its countdown is there in the middle.
    EXPECT_GT(png.Count(200, 440, 340, 520, Lit), 100);
}

TEST_F(FeelWindowTest, ARefusalTipStandsOnItsPlateOverTheField) {
    WriteSave(0);
    Png png = Shot("at 1 click Canvas/Battle/Pages/Shop/List/Item1001/Buy\n", 1.25, "tip.png");
    // The tip rises from the middle of the canvas; its plate is the popups' blue.
    auto plate = [](Rgb c) { return c.b > 60 && c.b > c.r + 25 && c.r < 90; };
    EXPECT_GT(png.Count(130, 280, 410, 480, plate), 3000);
}

// The flash itself lasts a frame or two of real time, which a screenshot at a game second may or
// may not catch; the headless tap tests check it. The screenshot stays for a look.
TEST_F(FeelWindowTest, ATapOnABrickIsShownAndATapInTheMarginShowsNoRing) {
    WriteSave(0);
    // Level 10's layout fills the fourth row's second cell; the margin tap is left of the wall.
    const float brickX = MonoWorld::START_X + MonoWorld::BRICK_W;
    const float brickY = MonoWorld::START_Y - 3 * MonoWorld::BRICK_H;
    const std::string script =
        "at 1 tap " + std::to_string(brickX) + " " + std::to_string(brickY) + "\nat 1 tap -6.8 0\n";
    Png png = Shot(script, 1.06, "tap.png");
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_LT(png.Count(ScreenX(-6.8f) - 12, ScreenY(0) - 12, ScreenX(-6.8f) + 12, ScreenY(0) + 12, white), 5)
        << "no ring in the margin";
    const nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    EXPECT_GT(profile.at("Coin").get<int64_t>(), 0) << "the tap hurt the brick and paid";
}

TEST_F(FeelWindowTest, TheTenSelectorBuysTenBallsInOnePress) {
    WriteSave(10'000'000);
    Shot("at 0.8 click Canvas/Battle/BulkBuy/Ten\nat 1.2 click Canvas/Battle/Pages/Shop/List/Item1001/Buy\n",
         1.6, "ten.png");
    const nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    EXPECT_EQ(profile.at("Launchers").at("1001").at("Count").get<int32_t>(), 10);
}

TEST_F(FeelWindowTest, ABossWithTwoCountdownsShowsEachUnderItsOwnIcon) {
    // The tenth boss cures, limits the fight and freezes.
    WriteSave(0, 9);
    Png png = Shot("at 0.5 summon\n", 2.0, "boss_countdowns.png");
    const nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    ParseBuiltTables();
    const BossTableData* tenth = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, 1010);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(profile.at("Gold").get<int64_t>(), 10'000'000 - tenth->Cost()) << "the fight started";
    // Two lines of countdown text below the ability row: even slots above, odd below.
    const int32_t row = ScreenY(-2.0f - 0.47f);
    const int32_t lower = ScreenY(-2.0f - 0.47f - 0.34f);
    auto text = [](Rgb c) { return c.Luminance() > 180; };
    EXPECT_GT(png.Count(ScreenX(-1.2f), row - 4, ScreenX(1.2f), row + 4, text), 20);
    EXPECT_GT(png.Count(ScreenX(-0.4f), lower - 4, ScreenX(0.4f), lower + 4, text), 10);
}

}  // namespace
