// The boss manual drawn in a real window over the booted battle screen, paged through in every
// language: screenshots of the pages (build/screenshots/manual) and pixel probes of the photo and
// the detail panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowHarness.h"
#include "app/HeadlessBoot.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/AssetManager.h"
#include "core/GameData.h"
#include "core/ObjectName.h"
#include "core/SaveArchive.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "platform/CanvasGroup.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/GameState.h"
#include "ui/ManualPopupCtrl.h"
#include "ui/PopupRootCtrl.h"

namespace fs = std::filesystem;
using e2e::Rgb;

namespace {

// Used both as the number of pages and as the BossIndex of a player who has beaten every boss.
constexpr int32_t BOSS_COUNT = 16;
// Counted from zero, so 3 means three bosses beaten and the fourth one next.
constexpr int32_t NEXT_BOSS = 3;
// Indexed by the number that is cast to kLanguage, so the order has to match that enum. The texts
// only name the screenshots.
const char* const LANGUAGES[] = {"en", "ja", "zhs", "zht"};

// Each step passes the fixed delta instead of measured time, so a popup's animation is equally far
// along after the same number of steps on a slow or a fast machine.
void Step(int32_t ticks) {
    for (int32_t i = 0; i < ticks; ++i) {
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
}

// The game is booted inside the test process here, so a test can change the profile and call the
// popup directly. SetUp boots it first and opens the window after, and TearDown undoes this in
// reverse.
class ManualWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so nothing below is created, yet TearDown still
        // runs.
        if (!e2e::HasDisplay()) {
            GTEST_SKIP() << "no display; scripts/test runs these under xvfb-run";
        }
        GameState::Reset();
        // The process id keeps test processes that run side by side from sharing one save.
        _save = fs::temp_directory_path() / ("brickstorm_e2e_manual_" + std::to_string(getpid()) + ".db");
        fs::remove(_save);
        PrepareGame({_save.string(), BRICKSTORM_TEST_ASSETS});
        Profile profile;
        profile.Level = 25;
        profile.BossIndex = NEXT_BOSS;
        // Written between the two boot calls: the store has been prepared with the temporary path
        // by now, and the boot sequence that follows starts from this profile.
        KeyValueStore::Instance().SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        RunBootSequence();
        Step(1);
        _window = std::make_unique<SdlWindow>("Brickstorm manual test", 540, 960);
        _renderer = std::make_unique<SdlRenderer>(_window->Renderer());
        _renderer->Effects({SpriteSheet::GetSprite(AssetAddress::AllSheet, "Glow"),
                            SpriteSheet::GetSprite(AssetAddress::AllSheet, "Spark"),
                            SpriteSheet::GetSprite(AssetAddress::AllSheet, "White")});
        _shots = fs::path(BRICKSTORM_BINARY_DIR) / "screenshots" / "manual";
        fs::create_directories(_shots);
    }
    void TearDown() override {
        // The renderer was built on the window's SDL renderer, so it has to go first.
        _renderer.reset();
        _window.reset();
        // An empty path means SetUp skipped before booting, so there is no game to shut down and
        // no file to remove.
        if (!_save.empty()) {
            ShutdownGame();
            GameState::Reset();
            fs::remove(_save);
        }
    }

    /// Opens the manual as the evolution page does and lets it grow in.
    static ManualPopupCtrl* Open() {
        GameObject* form = AssetManager::Instantiate(ObjectName::ManualPopup);
        if (form == nullptr) {
            return nullptr;
        }
        PopupRootCtrl::Instance()->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
        // Twenty steps let the opening animation run, so that rectangles and pixels are measured
        // on the popup at rest.
        Step(20);
        return form->GetComponent<ManualPopupCtrl>();
    }

    /// Draws a frame, saves it as name and reads it back.
    e2e::Png Shoot(const std::string& name) {
        _renderer->Draw(_window->Placement());
        const fs::path path = _shots / (name + ".png");
        // The picture is read before the frame is presented, because SDL does not promise that the
        // back buffer keeps its contents afterwards. An empty string means the screenshot
        // succeeded.
        EXPECT_EQ(SaveScreenshot(_window->Renderer(), path.string()), "");
        SDL_RenderPresent(_window->Renderer());
        return e2e::Png(path);
    }

    /// The share of near-black pixels in a square of the photo around its centre.
    double DarkShareOfPhoto(const e2e::Png& png, const ManualPopupCtrl& manual) const {
        // The photo's rectangle is in canvas units and goes through the window's placement to
        // become pixels. Only the span from 0.3 to 0.7 of each side is probed, 16 percent of the
        // area, where the figure fills the photo.
        const Rect photo = manual.Photo->Rect()->ScreenRect();
        const Vector2 from =
            _window->Placement().ToPixels({photo.x + photo.width * 0.3f, photo.y + photo.height * 0.3f});
        const Vector2 to =
            _window->Placement().ToPixels({photo.x + photo.width * 0.7f, photo.y + photo.height * 0.7f});
        const int32_t dark =
            png.Count(static_cast<int32_t>(from.x), static_cast<int32_t>(from.y), static_cast<int32_t>(to.x),
                      static_cast<int32_t>(to.y), [](Rgb c) { return c.Luminance() < 24; });
        return static_cast<double>(dark) / ((to.x - from.x) * (to.y - from.y));
    }

    fs::path _save;
    fs::path _shots;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _renderer;
};

TEST_F(ManualWindowTest, EveryPageInEveryLanguageIsDrawnWithTheBossesBeyondTheNextInBlack) {
    for (int32_t language = 0; language < 4; ++language) {
        TableDataManager::Language(static_cast<kLanguage>(language));
        // First as the player at the fourth boss sees it, then with every boss beaten, so that
        // every name and ability is drawn too.
        for (const int32_t beaten : {NEXT_BOSS, BOSS_COUNT}) {
            // Set before the popup is opened, so that it is built for this player's progress.
            GameData::TheProfile().BossIndex = beaten;
            ManualPopupCtrl* manual = Open();
            ASSERT_NE(manual, nullptr);
            // The manual need not open on its first page, so it is paged back until the loop's
            // page number and the manual's index agree.
            while (manual->Index() > 0) {
                manual->Prev();
            }
            Step(1);
            for (int32_t page = 0; page < BOSS_COUNT; ++page) {
                // Pages are numbered from 01 with two digits so that the files sort in order, such
                // as en-04 and en-all-16.
                const std::string name = std::string(LANGUAGES[language]) +
                                         (beaten == BOSS_COUNT ? "-all-" : "-") + (page < 9 ? "0" : "") +
                                         std::to_string(page + 1);
                const e2e::Png png = Shoot(name);
                const double dark = DarkShareOfPhoto(png, *manual);
                // With 3 beaten, pages 0 to 3 must show colours and 4 to 15 a silhouette. With 16
                // beaten, every page takes the first branch.
                if (page <= beaten) {
                    EXPECT_LT(dark, 0.2) << name << ": a boss within reach shows in its colours";
                } else {
                    EXPECT_GT(dark, 0.8) << name << ": a later boss is a black silhouette";
                }
                manual->Next();
                Step(1);
            }
            manual->Close();
            // Lets the closing finish before the next round opens the manual again.
            Step(2);
        }
    }
}

TEST_F(ManualWindowTest, ThePressedIconsDetailIsDrawnAboveItWithoutCoveringIt) {
    ManualPopupCtrl* manual = Open();
    ASSERT_NE(manual, nullptr);
    const e2e::Png before = Shoot("en-no-detail");
    manual->ShowDetail("a0");
    Step(20);
    const e2e::Png after = Shoot("en-detail");
    // Gives the share of pixels in a canvas rectangle that differ between the two pictures. The
    // distance of 24 ignores slight differences of shade, and an empty rectangle gives 0 instead
    // of a division by zero.
    const auto changed = [&](const Rect& canvas) {
        const Vector2 from = _window->Placement().ToPixels({canvas.x, canvas.y});
        const Vector2 to = _window->Placement().ToPixels({canvas.x + canvas.width, canvas.y + canvas.height});
        int32_t count = 0;
        int32_t total = 0;
        for (auto y = static_cast<int32_t>(from.y); y < static_cast<int32_t>(to.y); ++y) {
            for (auto x = static_cast<int32_t>(from.x); x < static_cast<int32_t>(to.x); ++x) {
                count += before.At(x, y).DistanceTo(after.At(x, y)) > 24 ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<double>(count) / total : 0.0;
    };
    const Rect panel = manual->DetailPanel->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    // The icon is measured as well as the panel because a panel laid over the icon would still
    // pass the first check; only the second one shows that it was placed clear of it.
    const Rect icon = manual->AbilityIcon[0]->Rect()->ScreenRect();
    EXPECT_GT(changed(panel), 0.3) << "the panel is drawn over what was there";
    EXPECT_LT(changed(icon), 0.01) << "the pressed icon stays in sight";
}

}  // namespace
