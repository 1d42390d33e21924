// The boss manual drawn in a real window over the booted battle screen, paged through in every
// language: screenshots of the pages, pixel probes of the photo, and every shown text measured
// with the game's own font against the rect it is drawn in.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "app/HeadlessBoot.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/AssetManager.h"
#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/ObjectName.h"
#include "core/SaveArchive.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/CanvasGroup.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "ui/ManualPopupCtrl.h"
#include "ui/PopupRootCtrl.h"

namespace fs = std::filesystem;
using e2e::Rgb;

namespace {

constexpr int32_t BOSS_COUNT = 16;
constexpr int32_t NEXT_BOSS = 3;
const char* const LANGUAGES[] = {"en", "ja", "zhs", "zht"};
const char* const LABELS[] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "b4", "b5", "lives", "health"};

void Step(int32_t ticks) {
    for (int32_t i = 0; i < ticks; ++i) {
        GameLoop::Tick();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
}

/// Measures texts with the font the window draws them in, at one pixel per canvas unit.
class FontRuler {
  public:
    FontRuler() : _ready(TTF_Init() == 0) {}
    ~FontRuler() {
        for (auto& [size, font] : _fonts) {
            TTF_CloseFont(font);
        }
        if (_ready) {
            TTF_Quit();
        }
    }
    FontRuler(const FontRuler&) = delete;
    FontRuler& operator=(const FontRuler&) = delete;

    /// The size of text as drawn: wrapped at the rect's width when the text wraps.
    bool Measure(const Text& text, float width, int32_t& w, int32_t& h) {
        TTF_Font* font = Font(static_cast<int32_t>(std::lround(text.FontSize())));
        if (font == nullptr) {
            return false;
        }
        const auto wrap = static_cast<uint32_t>(text.Wrap() ? width : 0.0f);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.Value().c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (surface == nullptr) {
            return false;
        }
        w = surface->w;
        h = surface->h;
        SDL_FreeSurface(surface);
        return true;
    }

  private:
    TTF_Font* Font(int32_t size) {
        auto found = _fonts.find(size);
        if (found != _fonts.end()) {
            return found->second;
        }
        TTF_Font* font = _ready ? TTF_OpenFontIndex(TextCache::FONT_PATH, size, 0) : nullptr;
        if (font != nullptr) {
            _fonts.emplace(size, font);
        }
        return font;
    }

    bool _ready;
    std::map<int32_t, TTF_Font*> _fonts;
};

class ManualWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!e2e::HasDisplay()) {
            GTEST_SKIP() << "no display; scripts/test runs these under xvfb-run";
        }
        _save = fs::temp_directory_path() / ("brickstorm_e2e_manual_" + std::to_string(getpid()) + ".db");
        fs::remove(_save);
        PrepareGame({_save.string(), BRICKSTORM_TEST_ASSETS});
        Profile profile;
        profile.Level = 25;
        profile.BossIndex = NEXT_BOSS;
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
        _renderer.reset();
        _window.reset();
        if (!_save.empty()) {
            ShutdownGame();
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
        Step(20);
        return form->GetComponent<ManualPopupCtrl>();
    }

    /// Draws a frame, saves it as name and reads it back.
    e2e::Png Shoot(const std::string& name) {
        _renderer->Draw(_window->Placement());
        const fs::path path = _shots / (name + ".png");
        EXPECT_EQ(SaveScreenshot(_window->Renderer(), path.string()), "");
        SDL_RenderPresent(_window->Renderer());
        return e2e::Png(path);
    }

    /// The share of near-black pixels in a square of the photo around its centre.
    double DarkShareOfPhoto(const e2e::Png& png, const ManualPopupCtrl& manual) const {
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

    /// Every shown text of the manual drawn inside its rect, with the detail of every shown icon.
    void ExpectTextsFit(ManualPopupCtrl& manual, const std::string& where) {
        std::vector<Text*> texts;
        manual.gameObject()->GetComponentsInChildren<Text>(texts);
        for (const Text* text : texts) {
            ExpectFits(*text, where);
        }
        for (const char* label : LABELS) {
            manual.ShowDetail(label);
            ExpectFits(*manual.DetailText, where + " " + label);
        }
        manual.HideDetail();
    }

    void ExpectFits(const Text& text, const std::string& where) {
        const Vector2 size = text.Rect()->Size();
        int32_t w = 0;
        int32_t h = 0;
        if (text.Value().empty()) {
            return;
        }
        ASSERT_TRUE(_ruler.Measure(text, size.x, w, h)) << where << ": " << text.Value();
        EXPECT_LE(static_cast<float>(w), size.x)
            << where << " " << text.gameObject()->Path() << ": " << text.Value();
        EXPECT_LE(static_cast<float>(h), size.y)
            << where << " " << text.gameObject()->Path() << ": " << text.Value();
    }

    fs::path _save;
    fs::path _shots;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _renderer;
    FontRuler _ruler;
};

TEST_F(ManualWindowTest, EveryPageInEveryLanguageIsDrawnWithItsTextsInsideTheirRectsAndLaterBossesBlack) {
    for (int32_t language = 0; language < 4; ++language) {
        TableDataManager::Language(static_cast<kLanguage>(language));
        // First as the player at the fourth boss sees it, then with every boss beaten, so that
        // every name and ability is drawn and measured too.
        for (const int32_t beaten : {NEXT_BOSS, BOSS_COUNT}) {
            GameData::TheProfile.BossIndex = beaten;
            ManualPopupCtrl* manual = Open();
            ASSERT_NE(manual, nullptr);
            while (manual->Index() > 0) {
                manual->Prev();
            }
            Step(1);
            for (int32_t page = 0; page < BOSS_COUNT; ++page) {
                const std::string name = std::string(LANGUAGES[language]) +
                                         (beaten == BOSS_COUNT ? "-all-" : "-") + (page < 9 ? "0" : "") +
                                         std::to_string(page + 1);
                const e2e::Png png = Shoot(name);
                const double dark = DarkShareOfPhoto(png, *manual);
                if (page <= beaten) {
                    EXPECT_LT(dark, 0.2) << name << ": a boss within reach shows in its colours";
                } else {
                    EXPECT_GT(dark, 0.8) << name << ": a later boss is a black silhouette";
                }
                ExpectTextsFit(*manual, name);
                manual->Next();
                Step(1);
            }
            manual->Close();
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
    const Rect icon = manual->AbilityIcon[0]->Rect()->ScreenRect();
    EXPECT_GT(changed(panel), 0.3) << "the panel is drawn over what was there";
    EXPECT_LT(changed(icon), 0.01) << "the pressed icon stays in sight";
}

}  // namespace
