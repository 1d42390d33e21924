/*
 * Plays the options popup in a fully booted headless game, clicking widgets by path and then
 * comparing the labels, the live settings, the stored JSON and the posted notifications. The
 * common fixture opens the popup from the HUD and reads the save store, and two parameterised
 * fixtures build on it for the ways of closing and for layout per language. Anything the boot
 * should find, such as saved options or the locale, is put in place before Boot; then come
 * OpenOptions, the presses, and Step where a change needs frames to show. The language is the odd
 * setting: the switches save on each press, but a paged language is applied only when the popup
 * closes.
 */
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "battle/MonoBall.h"
#include "core/LocalText.h"
#include "core/NotificationName.h"
#include "core/SceneName.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "platform/Light2D.h"
#include "ui/ConfigurationCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/PayloadRecorder.h"

namespace {

constexpr const char* POPUP = "Canvas/PopupRoot/ConfigurationPopup/";
constexpr const char* CONFIRM = "Canvas/PopupRoot/StandardPopup/";

class OptionsPopupTest : public PagesFixture {
  protected:
    // The locale variable belongs to the process, so it is cleared here rather than at the end of
    // the test that sets it; a body left early by a failed ASSERT would otherwise hand its
    // language to later tests.
    void TearDown() override {
        unsetenv("LC_ALL");
        PagesFixture::TearDown();
    }

    /// Opens the popup from the HUD and lets it grow in.
    static void OpenOptions() {
        Click("Canvas/Battle/Hud/Options");
        Step(20);
        ASSERT_TRUE(Shown(std::string(POPUP) + "Title"));
        // Silences what opening the popup started, so that Sounds() and Playing() afterwards tell
        // only of the test's own presses.
        AudioManager::Instance().StopAllSound();
    }

    // Hides the base fixture's Press, which only puts the finger down: this one is a whole click,
    // down and up, on a widget named relative to the popup.
    static void Press(const std::string& name) { Click(std::string(POPUP) + name); }

    static std::string Label(const std::string& name) { return TextAt(std::string(POPUP) + name); }

    /// The options as the save store holds them now (null when absent).
    static nlohmann::json SavedOptions() {
        if (!KeyValueStore::Instance().HasKey(ArchiveKey::Options)) {
            return nullptr;
        }
        return nlohmann::json::parse(KeyValueStore::Instance().GetString(ArchiveKey::Options));
    }

    /// Runs frames until the scene has been loaded afresh and started.
    static void StepThroughBoot() {
        // The cap of 20 turns a boot that never arrives into failed expectations instead of an
        // endless loop. If the battle scene is already active on entry, only the two steps below
        // run.
        for (int32_t i = 0; i < 20 && SceneManager::ActiveScene() != SceneName::Battle; ++i) {
            Step(1);
        }
        Step(2);
    }
};

TEST_F(OptionsPopupTest, OpensWithTheCurrentSettingsTheLanguageNameAndTheVersion) {
    Boot();
    OpenOptions();
    EXPECT_EQ(Label("Title"), "Options");
    EXPECT_EQ(Label("Close/Label"), "Close");
    EXPECT_EQ(Label("Restore/Label"), "Restart Game");
    EXPECT_EQ(Label("Sound/Label"), "Sound    On");
    EXPECT_EQ(Label("Light/Label"), "Light    On");
    EXPECT_EQ(Label("Language/Label"), "English");
    EXPECT_EQ(Label("Version"), "V " + Device::Version());
    EXPECT_FALSE(Shown(std::string(POPUP) + "Debug"));
}

TEST_F(OptionsPopupTest, TheSoundSwitchSavesAtOnceAndOnlyTurningItOnIsHeard) {
    Boot();
    OpenOptions();

    Press("Sound");
    EXPECT_FALSE(GameData::TheOptions().SoundEnabled);
    // With nothing saved, indexing the null JSON yields null, which equals neither true nor false,
    // so a missing save fails the check.
    EXPECT_EQ(SavedOptions()["SoundEnabled"], false);
    EXPECT_EQ(Label("Sound/Label"), "Sound    Off");
    EXPECT_TRUE(Sounds().empty());

    Press("Sound");
    EXPECT_TRUE(GameData::TheOptions().SoundEnabled);
    EXPECT_EQ(SavedOptions()["SoundEnabled"], true);
    EXPECT_EQ(Label("Sound/Label"), "Sound    On");
    EXPECT_TRUE(Playing("UI_Switch"));
}

TEST_F(OptionsPopupTest, TheLightSwitchDarkensTheBallsOnTheFieldAndSaves) {
    Profile profile;
    profile.Launchers.at(World::NORMAL_BALL_ENTRY).Count = 2;
    Boot(profile);
    // Stops the test if the field is empty, since the loops over the balls below would then pass
    // without checking anything.
    ASSERT_EQ(Field()->Balls().size(), 2u);
    OpenOptions();

    Press("Light");
    EXPECT_EQ(SavedOptions()["LightEnabled"], false);
    EXPECT_EQ(Label("Light/Label"), "Light    Off");
    EXPECT_TRUE(Playing("UI_Switch"));
    for (const MonoBall* ball : Field()->Balls()) {
        EXPECT_FALSE(ball->light->enabled());
    }
    Press("Light");
    EXPECT_EQ(SavedOptions()["LightEnabled"], true);
    for (const MonoBall* ball : Field()->Balls()) {
        EXPECT_TRUE(ball->light->enabled());
    }
}

TEST_F(OptionsPopupTest, EachComfortSwitchShowsItsValueSavesAtOnceAndSwitchesBack) {
    const struct {
        const char* button;
        const char* member;
        const char* before;
        const char* after;
        // The JSON values saved at the first and the flipped setting. They need not be booleans:
        // the frame rate goes from 60 to 30.
        nlohmann::json off;
        nlohmann::json on;
    } switches[] = {
        {"Notation", "ScientificNotation", "Numbers    Short", "Numbers    Scientific", false, true},
        {"Effects", "ReducedEffects", "Effects    Full", "Effects    Reduced", false, true},
        {"FrameRate", "FrameRateCap", "Frame rate    60 FPS", "Frame rate    30 FPS", 60, 30},
    };
    Boot();
    OpenOptions();
    for (const auto& s : switches) {
        const std::string label = std::string(s.button) + "/Label";
        EXPECT_EQ(Label(label), s.before);
        Press(s.button);
        EXPECT_EQ(Label(label), s.after);
        EXPECT_EQ(SavedOptions()[s.member], s.on) << s.button;
        EXPECT_TRUE(Playing("UI_Switch")) << s.button;
        Press(s.button);
        EXPECT_EQ(Label(label), s.before);
        EXPECT_EQ(SavedOptions()[s.member], s.off) << s.button;
    }
    // The label and the saved member have gone back by now; this checks that the notation
    // GameHelper itself reports went back with them.
    EXPECT_EQ(GameHelper::Notation(), GameHelper::NumberNotation::Short);
}

TEST_F(OptionsPopupTest, ThePagerShowsEachLanguageInItsOwnScriptAndWrapsBothWays) {
    Boot();
    OpenOptions();
    // Starting from English, four steps forward visit the other three languages and wrap round to
    // English again.
    const std::vector<std::string> forward = {"日本語", "简体中文", "繁體中文", "English"};
    for (const std::string& name : forward) {
        Press("Language/Next");
        EXPECT_EQ(Label("Language/Label"), name);
        EXPECT_TRUE(Playing("UI_Click"));
    }
    // English comes first in the order, so a single step back has to wrap to the last language.
    Press("Language/Prev");
    EXPECT_EQ(Label("Language/Label"), "繁體中文");
    // Paging alone changes nothing else on screen.
    EXPECT_EQ(TableDataManager::Language(), kLanguage::English);
    EXPECT_EQ(Label("Title"), "Options");
}

TEST_F(OptionsPopupTest, PagingRoundToTheStartingLanguageAndClosingSavesAndPostsNothing) {
    Boot();
    OpenOptions();
    BusRecorder bus({NotificationName::NotifySwitchLanguage});
    // Four languages, so four steps end on the one in force and closing has no change to apply.
    for (int32_t i = 0; i < 4; ++i) {
        Press("Language/Next");
    }
    Press("Close");
    Step(2);
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_TRUE(bus.Received.empty());
    // Null means the options key was never written, which is stronger than finding the old
    // language in it.
    EXPECT_TRUE(SavedOptions().is_null());
    EXPECT_EQ(TableDataManager::Language(), kLanguage::English);
}

/// How the popup goes away: by its close button, or by a tap on the mask beside it.
class OptionsLanguageTest : public OptionsPopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OptionsLanguageTest, ANewLanguageTakesEffectOnlyWhenThePopupGoesAway) {
    Boot();
    OpenOptions();
    BusRecorder bus({NotificationName::NotifySwitchLanguage});
    // Two steps from English (0) pass Japanese (1) and reach Simplified (2), the number expected
    // in the save below.
    Press("Language/Next");
    Press("Language/Next");
    EXPECT_EQ(TableDataManager::Language(), kLanguage::English);
    EXPECT_EQ(TextAt("Canvas/Battle/Tabs/Tab1/Label"), "Balls");

    if (GetParam()) {
        Press("Close");
    } else {
        // Click and Press aim at the centre of a widget, so a tap beside the popup goes to Input
        // directly. The frame before the release lets the game see the finger down first, as a
        // click does.
        Input::PressFinger({60.0f, 1860.0f});
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        Release();
    }
    Step(2);
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_EQ(TableDataManager::Language(), kLanguage::Simplified);
    EXPECT_EQ(GameData::TheOptions().Language, kLanguage::Simplified);
    EXPECT_EQ(SavedOptions()["Language"], 2);
    // One post for the whole visit, although two languages were paged through.
    EXPECT_EQ(bus.Received.size(), 1u);
    EXPECT_EQ(TextAt("Canvas/Battle/Tabs/Tab1/Label"), LocalText::LAUNCH());
    // Guards the line above: had the table stayed English, the label and LAUNCH() would still
    // agree.
    EXPECT_NE(LocalText::LAUNCH(), "Balls");

    // The next opening starts from the language now in force.
    OpenOptions();
    EXPECT_EQ(Label("Language/Label"), "简体中文");
    EXPECT_EQ(Label("Title"), LocalText::OPTIONS());
}

// The parameter is true for the close button. The names become part of the test name, whose
// slashes SetUp turns into dashes for the temporary folder.
INSTANTIATE_TEST_SUITE_P(CloseOrMask, OptionsLanguageTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Close" : "Mask"); });

TEST_F(OptionsPopupTest, RestoreAsksFirstAndClosingTheQuestionKeepsTheGame) {
    Profile profile;
    profile.Level = 57;
    Boot(profile);
    OpenOptions();
    Press("Restore");
    EXPECT_TRUE(Playing("UI_Click"));
    Step(20);
    EXPECT_EQ(TextAt(std::string(CONFIRM) + "Title"), "Restart Game");
    EXPECT_EQ(TextAt(std::string(CONFIRM) + "Content"), LocalText::RESTORE_CONTENT());
    // The question sits over the options, which stay open beneath it.
    EXPECT_EQ(PopupRootCtrl::Instance()->PeekForm()->Name(), "StandardPopup");

    Click(std::string(CONFIRM) + "Close");
    Step(2);
    // Boot stored this key, so its presence shows that asking the question wiped nothing.
    EXPECT_TRUE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    EXPECT_EQ(GameData::TheProfile().Level, 57);
    EXPECT_TRUE(Shown(std::string(POPUP) + "Title"));
}

TEST_F(OptionsPopupTest, ConfirmedRestoreWipesEverythingAndBootsAsAFirstLaunchInTheSystemLanguage) {
    // The device speaks Japanese; the player had chosen English and played far.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Profile profile;
    profile.Level = 57;
    profile.Coin = 123'456'789;
    profile.Launchers.at(World::NORMAL_BALL_ENTRY).Count = 3;
    // An hour away from the game, which is what gives the boot offline earnings to offer.
    profile.Timestamp = Device::Now().Ticks - 3600 * LocalTime::TICKS_PER_SECOND;
    // Stored before Boot so that the boot reads it: language 0 is English, which must win over the
    // Japanese device.
    KeyValueStore::Instance().SetString(ArchiveKey::Options,
                                        R"({"Language":0,"SoundEnabled":true,"LightEnabled":false})");
    // A leftover under a key that is neither the profile nor the options; a wipe of just those two
    // would leave it behind.
    KeyValueStore::Instance().SetString("Archive_Profile.broken", "{not json");
    Boot(profile);
    // The offline earnings were declined by leaving them open; they must not come back.
    ASSERT_GT(GameData::OfflineCoin(), 0);
    PopupRootCtrl::Instance()->PopForm();
    Step(20);
    ASSERT_EQ(TableDataManager::Language(), kLanguage::English);

    OpenOptions();
    Press("Notation");
    ASSERT_EQ(GameHelper::Notation(), GameHelper::NumberNotation::Scientific);
    // A language paged to but never applied goes with the old game.
    Press("Language/Next");
    Press("Language/Next");
    Press("Restore");
    Step(20);
    // Both recorders start just before the confirmation, so they hold only what it and the new
    // boot post.
    PayloadRecorder<std::string_view> jumps(NotificationName::NotifySceneJump);
    BusRecorder languages({NotificationName::NotifySwitchLanguage});
    Click(std::string(CONFIRM) + "Confirm");
    EXPECT_EQ(jumps.Payloads, std::vector<std::string_view>{SceneName::Cover});
    StepThroughBoot();

    EXPECT_EQ(SceneManager::ActiveScene(), SceneName::Battle);
    EXPECT_TRUE(languages.Received.empty());
    // Checked after the new boot, so this also shows that a first launch writes neither the
    // profile nor the options by itself.
    for (const char* key : {"Archive_Profile", "Archive_Options", "Archive_Profile.broken"}) {
        EXPECT_FALSE(KeyValueStore::Instance().HasKey(key)) << key;
    }
    // Comparing the JSON covers every saved member at once, without a check for each.
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(Profile()));
    EXPECT_EQ(GameHelper::OptionsToJson(GameData::TheOptions()), GameHelper::OptionsToJson(Options()));
    // Together with the line above, this requires a default Options to take its language from the
    // device.
    EXPECT_EQ(GameData::TheOptions().Language, kLanguage::Japanese);
    EXPECT_EQ(TableDataManager::Language(), kLanguage::Japanese);
    EXPECT_EQ(GameData::OfflineCoin(), 0);
    EXPECT_EQ(GameHelper::Notation(), GameHelper::NumberNotation::Short);
    EXPECT_TRUE(PopupRootCtrl::Instance()->IsEmpty());
    EXPECT_EQ(Field()->Balls().size(), 0u);
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Coin/Text"), "10.0K");
    // The pattern comes from the language table while the game runs, so fmt needs runtime() in
    // place of its compile-time check.
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Level/Text"), fmt::format(fmt::runtime(LocalText::LEVEL_N()), 1));
    EXPECT_FALSE(Shown("Canvas/Battle/Tabs/Tab2"));
}

TEST_F(OptionsPopupTest, ARestoreTheStoreRefusesKeepsTheWholeGameAndSaysSo) {
    Profile profile;
    profile.Level = 57;
    Boot(profile);
    OpenOptions();
    Press("Restore");
    Step(20);

    // Another connection holds the write lock past the store's wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").string().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once rather than at the first write, so the store can
    // still read but not write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Click(std::string(CONFIRM) + "Confirm");
    // Released only after the click has run its course, so the refused wipe falls wholly within
    // the lock, and before the steps and the shutdown that follow.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Step(2);

    EXPECT_EQ(SceneManager::ActiveScene(), SceneName::Battle);
    EXPECT_TRUE(SceneManager::PendingScene().empty());
    EXPECT_EQ(GameData::TheProfile().Level, 57);
    // The live level above could survive a wiped store; this reads the stored one.
    EXPECT_EQ(Saved()["Level"], 57);
    EXPECT_EQ(Tips(),
              std::vector<std::string>{TableDataManager::GetText(ConfigurationCtrl::RESTORE_FAILED_KEY)});
    EXPECT_TRUE(Playing("UI_Error"));
}

/// The popup in a language (its number), with every switch at its first value or flipped.
class OptionsLayoutTest : public OptionsPopupTest,
                          public ::testing::WithParamInterface<std::tuple<int32_t, bool>> {
  protected:
    TextFit fit;
};

TEST_P(OptionsLayoutTest, FitsTheCanvasWithEveryTextInsideItsPlaceAndNoRowOverAnother) {
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    const auto [language, flipped] = GetParam();
    Options options;
    options.Language = static_cast<kLanguage>(language);
    // Sound and light start on while the other switches start off, hence the negation here and not
    // below.
    options.SoundEnabled = !flipped;
    options.LightEnabled = !flipped;
    options.ScientificNotation = flipped;
    options.ReducedEffects = flipped;
    options.FrameRateCap = flipped ? Options::FRAME_RATE_SAVING : Options::FRAME_RATE_FULL;
    KeyValueStore::Instance().SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    Boot();
    OpenOptions();

    GameObject* popup = Find("Canvas/PopupRoot/ConfigurationPopup");
    for (const std::string& misfit : fit.Misfits(*popup)) {
        ADD_FAILURE() << misfit;
    }
    // Every label reads on one line: a switch broken over two looks like two switches.
    std::vector<Text*> texts;
    popup->GetComponentsInChildren<Text>(texts);
    for (Text* text : texts) {
        const bool wrap = text->Wrap();
        // With wrapping off, the measured width is that of the whole text on one line; a wrapped
        // text could fit the width by breaking. The old setting is put back afterwards.
        text->Wrap(false);
        EXPECT_LE(fit.Measure(*text).x, text->Rect()->CanvasRect().width) << text->Value();
        text->Wrap(wrap);
    }
    const Rect frame = popup->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_TRUE(frame.x >= 0.0f && frame.y >= 0.0f && frame.x + frame.width <= 1080.0f &&
                frame.y + frame.height <= 1920.0f);
    std::vector<std::pair<std::string, Rect>> rows;
    for (const auto& child : popup->Children()) {
        // Hidden children take no room on screen, so they may lie over others without counting as
        // an overlap.
        if (child->ActiveInHierarchy()) {
            rows.emplace_back(child->Name(), child->GetComponent<RectTransform>()->CanvasRect());
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect& a = rows[i].second;
        EXPECT_TRUE(a.x >= frame.x && a.y >= frame.y && a.x + a.width <= frame.x + frame.width &&
                    a.y + a.height <= frame.y + frame.height)
            << rows[i].first << " leaves the popup";
        // Starting after i compares each pair once and no row with itself.
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const Rect& b = rows[j].second;
            // Two rectangles are apart when one lies wholly to one side of the other. Touching
            // edges count as apart: a row from 100 with height 80 and one starting at 180 do not
            // overlap.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << rows[i].first << " overlaps " << rows[j].first;
        }
    }
}

// Indexed by the language number, so the order must follow the kLanguage values. The pair (2,
// true) gives SimplifiedFlipped.
std::string LayoutName(const ::testing::TestParamInfo<std::tuple<int32_t, bool>>& info) {
    constexpr const char* NAMES[] = {"English", "Japanese", "Simplified", "Traditional"};
    return std::string(NAMES[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "Flipped" : "");
}

// Range leaves out its end, so languages 0 to 3 with two switch states make eight cases. A further
// language needs a higher end here and a name in LayoutName.
INSTANTIATE_TEST_SUITE_P(AllLanguages, OptionsLayoutTest,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Bool()), LayoutName);

}  // namespace
