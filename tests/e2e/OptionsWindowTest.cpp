// The options popup in a real window: switches, the four languages, and a restore.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowHarness.h"
#include "core/ArchiveKey.h"
#include "core/Options.h"
#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;
using e2e::Png;

namespace {

constexpr const char* OPTIONS = "Canvas/PopupRoot/ConfigurationPopup/";

std::string Click(double at, const std::string& path) {
    return "at " + std::to_string(at) + " click " + path + "\n";
}

/// Pixels that differ between two shots of the same size in [x0, x1) × [y0, y1).
int32_t Differing(const Png& a, const Png& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t count = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            count += a.At(x, y).DistanceTo(b.At(x, y)) > 60 ? 1 : 0;
        }
    }
    return count;
}

class OptionsWindowTest : public e2e::WindowTest {
  protected:
    /// Runs the game on the save with script, a shot at shotAt and the end half a second later.
    fs::path Run(const std::string& name, const std::string& script, double shotAt,
                 const std::vector<std::string>& environment = {"LC_ALL=en_US.UTF-8"}) {
        fs::path scriptPath = Dir() / (name + ".txt");
        std::ofstream(scriptPath) << script;
        fs::path shot = Dir() / (name + ".png");
        EXPECT_EQ(e2e::RunGame({"--save", Save().string(), "--script", scriptPath.string(), "--screenshot",
                                shot.string(), "--screenshot-at", std::to_string(shotAt), "--quit-at",
                                std::to_string(shotAt + 0.5)},
                               Log(), environment),
                  0)
            << e2e::ReadFile(Log());
        return shot;
    }

    nlohmann::json SavedOptions() const {
        auto text = e2e::StoredValue(Save(), ArchiveKey::Options);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

TEST_F(OptionsWindowTest, SwitchesTheLanguagesThroughAllFourAndRestoresAFirstLaunch) {
    // A player well into the game.
    Profile profile;
    profile.Level = 57;
    profile.Coin = 987'654'321;
    KeyValueStore::Instance().Open(Save().string());
    KeyValueStore::Instance().SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
    KeyValueStore::Instance().Close();

    // Every switch flipped, the pager one step on; the shot shows the popup before it closes.
    std::string switches = Click(0.5, "Canvas/Battle/Hud/Options");
    double at = 1.0;
    for (const char* button : {"Sound", "Light", "Notation", "Effects", "FrameRate", "Language/Next"}) {
        switches += Click(at, std::string(OPTIONS) + button);
        at += 0.3;
    }
    const fs::path popup = Run("switches", switches + Click(3.2, std::string(OPTIONS) + "Close"), 3.0);
    nlohmann::json options = SavedOptions();
    EXPECT_EQ(options.at("SoundEnabled"), false);
    EXPECT_EQ(options.at("LightEnabled"), false);
    EXPECT_EQ(options.at("ScientificNotation"), true);
    EXPECT_EQ(options.at("ReducedEffects"), true);
    EXPECT_EQ(options.at("FrameRateCap"), 30);
    EXPECT_EQ(options.at("Language"), 1);

    // The battle screen in each language, the last step back to English.
    std::vector<fs::path> shots = {Run("japanese", "", 1.0)};
    for (int32_t language : {2, 3, 0}) {
        shots.push_back(Run("language" + std::to_string(language),
                            Click(0.5, "Canvas/Battle/Hud/Options") +
                                Click(1.0, std::string(OPTIONS) + "Language/Next") +
                                Click(1.3, std::string(OPTIONS) + "Close"),
                            2.0));
        EXPECT_EQ(SavedOptions().at("Language"), language);
    }
    // The tab labels along the bottom differ from each language to the next (the two Chinese
    // scripts share many glyphs, so a few strokes are enough).
    for (size_t i = 0; i < shots.size(); ++i) {
        Png a(shots[i]);
        Png b(shots[(i + 1) % shots.size()]);
        EXPECT_GT(Differing(a, b, 0, a.Height() - 60, a.Width(), a.Height()), 40) << shots[i];
    }
    Png shown(popup);
    EXPECT_GT(Differing(shown, Png(shots.back()), 100, 200, 440, 700), 20000) << "no popup over the screen";

    // Restore on a device speaking Japanese: the game starts over from level 1 in Japanese.
    const fs::path restored =
        Run("restore",
            Click(0.5, "Canvas/Battle/Hud/Options") + Click(1.0, std::string(OPTIONS) + "Restore") +
                Click(1.6, "Canvas/PopupRoot/StandardPopup/Confirm"),
            3.0, {"LC_ALL=ja_JP.UTF-8"});
    nlohmann::json saved = e2e::SavedProfile(Save());
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved.at("Level"), 1);
    EXPECT_EQ(saved.at("Coin"), Profile().Coin);
    EXPECT_EQ(saved.at("Features"), 0);
    options = SavedOptions();
    EXPECT_EQ(options.at("Language"), 1);
    EXPECT_EQ(options.at("SoundEnabled"), true);
    EXPECT_EQ(options.at("LightEnabled"), true);
    EXPECT_EQ(options.at("ScientificNotation"), false);
    EXPECT_EQ(options.at("FrameRateCap"), 60);
    EXPECT_GT(Png(restored).Width(), 0);
}

TEST_F(OptionsWindowTest, TheThirtyFrameCapHoldsInTheWindow) {
    Options options;
    options.FrameRateCap = Options::FRAME_RATE_SAVING;
    KeyValueStore::Instance().Open(Save().string());
    KeyValueStore::Instance().SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    KeyValueStore::Instance().Close();
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--quit-at", "4"}, Log()), 0) << e2e::ReadFile(Log());

    // The close logs "<frames> frames drawn in <seconds> s of game".
    const std::string log = e2e::ReadFile(Dir() / "brickstorm.log");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(log, match, std::regex(R"((\d+) frames drawn in ([0-9.]+) s of game)")))
        << log;
    const double frames = std::stod(match[1].str());
    const double seconds = std::stod(match[2].str());
    ASSERT_GE(seconds, 3.9);
    EXPECT_LE(frames / seconds, 33.0);
    EXPECT_GT(frames, 0.0);
}

}  // namespace
