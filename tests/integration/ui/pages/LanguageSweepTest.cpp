#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/FeatureMask.h"
#include "core/SceneName.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "ui/PopupRootCtrl.h"

namespace {

/// The texts shown on screen by the path of their object (a repeated name among siblings gets
/// "#n" after it).
using Screen = std::map<std::string, std::string>;

constexpr const char* TABS = "Canvas/Battle/Tabs";
constexpr const char* OPTIONS = "Canvas/PopupRoot/ConfigurationPopup/";

/// Checks over every text the battle screen shows, page by page. They walk the canvas, so pages
/// added to the screen are covered as they come.
class ScreenTextsTest : public PagesFixture {
  protected:
    /// A player far enough in to have every page and the chart.
    static Profile SeasonedPlayer() {
        Profile profile;
        profile.Level = 240;
        profile.Coin = 12'345'678'901;
        profile.Gold = 4321;
        profile.Gems = 777;
        profile.Medals = 40;
        profile.Features = FeatureMask::Upgrade | FeatureMask::Chart | FeatureMask::Talent |
                           FeatureMask::Quest | FeatureMask::Evolution;
        return profile;
    }

    static void Walk(const GameObject& object, const std::string& path, Screen& screen) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
            return;
        }
        if (const Text* text = object.GetComponent<Text>()) {
            screen[path] = text->Value();
        }
        std::map<std::string, int> seen;
        for (const auto& child : object.Children()) {
            const int repeat = seen[child->Name()]++;
            Walk(*child, path + "/" + child->Name() + (repeat > 0 ? "#" + std::to_string(repeat) : ""),
                 screen);
        }
    }

    static Screen Shown() {
        Screen screen;
        if (GameObject* canvas = Find("Canvas")) {
            Walk(*canvas, "Canvas", screen);
        }
        return screen;
    }

    /// The tabs the player can press now, in screen order.
    static std::vector<std::string> TabPaths() {
        std::vector<std::string> paths;
        if (GameObject* tabs = Find(TABS)) {
            for (const auto& tab : tabs->Children()) {
                if (tab->ActiveInHierarchy()) {
                    paths.push_back(std::string(TABS) + "/" + tab->Name());
                }
            }
        }
        return paths;
    }

    /// What the screen shows over all its pages: each tab pressed in turn.
    static Screen EveryPage() {
        Screen all;
        for (const std::string& tab : TabPaths()) {
            Click(tab);
            Step(3);
            Screen page = Shown();
            all.insert(page.begin(), page.end());
        }
        Click(TabPaths().front());
        Step(3);
        return all;
    }

    static void ExpectFilled(const Screen& screen, const std::string& where) {
        static const std::regex slot(R"(\{\d+\})");
        for (const auto& [path, value] : screen) {
            EXPECT_FALSE(std::regex_search(value, slot))
                << where << ": " << path << " shows \"" << value << "\"";
        }
        for (const std::string& key : TableDataManager::MissingKeys()) {
            ADD_FAILURE() << where << ": the text key " << key << " was asked for and is missing";
        }
    }

    /// Opens a popup by pressing path, checks it, and closes every popup again.
    static void ExpectPopupFilled(const std::vector<std::string>& presses, const std::string& where) {
        for (const std::string& path : presses) {
            Click(path);
            Step(20);
        }
        ASSERT_FALSE(PopupRootCtrl::Instance()->IsEmpty()) << where;
        ExpectFilled(Shown(), where);
        while (!PopupRootCtrl::Instance()->IsEmpty()) {
            PopupRootCtrl::Instance()->PopForm();
        }
        Step(20);
    }

    /// Every text of changed as the same screen shows it when built afresh (built): a text left
    /// over from before the change differs.
    static void ExpectRedrawn(const Screen& changed, const Screen& built, const std::string& what) {
        ASSERT_FALSE(built.empty());
        for (const auto& [path, value] : built) {
            auto found = changed.find(path);
            if (found == changed.end()) {
                ADD_FAILURE() << path << " shows \"" << value << "\" only when built afresh";
            } else {
                EXPECT_EQ(found->second, value) << path << " kept its text from before the " << what;
            }
        }
        for (const auto& [path, value] : changed) {
            EXPECT_TRUE(built.count(path) != 0)
                << path << " shows \"" << value << "\" only after the " << what;
        }
    }

    static kLanguage Before(kLanguage l) {
        return static_cast<kLanguage>((static_cast<int32_t>(l) + 3) % static_cast<int32_t>(kLanguage::Count));
    }
};

/// The whole battle screen in every language: every shown text of every page and of the popups
/// it opens is filled (no missing key, no empty "{n}" slot), and after a language change through
/// the options popup each page reads as the same page built afresh in the new language. The
/// parameter is the language switched to, as its number.
class LanguageSweepTest : public ScreenTextsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LanguageSweepTest, EveryPageAndPopupIsFilledAndFollowsALanguageChange) {
    const auto target = static_cast<kLanguage>(GetParam());
    const kLanguage start = Before(target);
    Options options;
    options.Language = start;
    KeyValueStore::Instance().SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    Boot(SeasonedPlayer());
    ASSERT_EQ(TableDataManager::Language(), start);
    ASSERT_EQ(TabPaths().size(), BattlePage::PAGE_COUNT);
    // Every page has been seen in the old language before it changes.
    ExpectFilled(EveryPage(), "before the change");

    Click("Canvas/Battle/Hud/Options");
    Step(20);
    Click(std::string(OPTIONS) + "Language/Next");
    Click(std::string(OPTIONS) + "Close");
    Step(5);
    ASSERT_EQ(TableDataManager::Language(), target);
    const Screen switched = EveryPage();
    ExpectFilled(switched, "after the change");

    // The same screen built afresh in the new language is what the change must have drawn.
    SceneManager::Load(SceneName::Battle);
    Step(5);
    const Screen fresh = EveryPage();
    ExpectFilled(fresh, "built afresh");
    ExpectRedrawn(switched, fresh, "language change");

    ExpectPopupFilled({"Canvas/Battle/Hud/Options"}, "options popup");
    ExpectPopupFilled({"Canvas/Battle/Hud/Options", std::string(OPTIONS) + "Restore"}, "restore question");
    ExpectPopupFilled({std::string(SHOP) + "Item1001/Detail"}, "ball detail");
}

std::string LanguageName(const ::testing::TestParamInfo<int32_t>& info) {
    constexpr const char* NAMES[] = {"English", "Japanese", "Simplified", "Traditional"};
    return NAMES[info.param];
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageSweepTest, ::testing::Range(0, 4), LanguageName);

TEST_F(ScreenTextsTest, TheScientificNotationRedrawsEveryPageAtOnceAndComesBackWithTheSave) {
    Boot(SeasonedPlayer());
    EveryPage();
    const std::string coins = "Canvas/Battle/Hud/Coin/Text";
    ASSERT_EQ(TextAt(coins), "12.3B");

    Click("Canvas/Battle/Hud/Options");
    Step(20);
    Click(std::string(OPTIONS) + "Notation");
    EXPECT_EQ(TextAt(std::string(OPTIONS) + "Notation/Label"), "Numbers    Scientific");
    Click(std::string(OPTIONS) + "Close");
    Step(5);
    const Screen switched = EveryPage();
    ExpectFilled(switched, "after the switch");
    EXPECT_EQ(TextAt(coins), "1.23e10");
    EXPECT_EQ(TextAt(std::string(SHOP) + "Item1001/Price"),
              GameHelper::ScientificNumber(World::BallCost(World::NORMAL_BALL_ENTRY, 0)));

    // A boot from the save alone, the records in memory forgotten, brings the same screen back.
    GameData::TheOptions() = Options();
    GameHelper::Notation(GameHelper::NumberNotation::Short);
    SceneManager::Load(SceneName::Cover);
    for (int32_t i = 0; i < 20 && SceneManager::ActiveScene() != SceneName::Battle; ++i) {
        Step(1);
    }
    Step(5);
    EXPECT_TRUE(GameData::TheOptions().ScientificNotation);
    ExpectRedrawn(switched, EveryPage(), "notation switch");
}

}  // namespace

/// Every text the screen, its pages and its popups show is drawn at least SMALLEST_PIXELS high in
/// the default 540 × 960 window, in every language.
class LegibilityTest : public ScreenTextsTest, public ::testing::WithParamInterface<int32_t> {
  protected:
    void Collect(TextFit& fit, const std::string& where, std::vector<std::string>& small) {
        for (const std::string& text : fit.TooSmall(*Find("Canvas"), TextFit::SMALLEST_PIXELS)) {
            small.push_back(where + ": " + text);
        }
    }
};

TEST_P(LegibilityTest, NoTextIsDrawnBelowTheSmallestSizeAtTheDefaultWindow) {
    TextFit fit(0.5f);
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    Options options;
    options.Language = static_cast<kLanguage>(GetParam());
    KeyValueStore::Instance().SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    Profile profile = SeasonedPlayer();
    profile.Features |= FeatureMask::Ball1;
    profile.Launchers.at(1001).Count = 3;
    Boot(profile);
    std::vector<std::string> small;
    for (const std::string& tab : TabPaths()) {
        Click(tab);
        Step(3);
        Collect(fit, tab, small);
    }
    const std::vector<std::vector<std::string>> popups = {
        {"Canvas/Battle/Hud/Options"},
        {"Canvas/Battle/Tabs/Tab1", std::string(SHOP) + "Item1001/Detail"},
        {"Canvas/Battle/Tabs/Tab3", "Canvas/Battle/Pages/Talent/Reborn/Button"},
        {"Canvas/Battle/Tabs/Tab4", "Canvas/Battle/Pages/Evolution/Manual"},
    };
    for (const auto& presses : popups) {
        for (const std::string& path : presses) {
            Click(path);
            Step(20);
        }
        Collect(fit, presses.back(), small);
        while (!PopupRootCtrl::Instance()->IsEmpty()) {
            PopupRootCtrl::Instance()->PopForm();
        }
        Step(20);
    }
    for (const std::string& text : small) {
        ADD_FAILURE() << text;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LegibilityTest, ::testing::Range(0, 4), LanguageName);
