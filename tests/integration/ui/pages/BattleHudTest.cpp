/*
 * Checks the frame around the battle pages: counters, tabs, popups, the video offer and the help
 * panels. A test starts from a profile given to Boot, or writes to GameData and loads the battle
 * scene again when the value has to be present as the screen opens. Most widgets are reached by
 * path, while popups that overlap are reached through the stack in PopupRootCtrl. Much of the page
 * follows the profile from tick to tick, so a direct write is followed by Step before the widgets
 * are read. Video tests shorten the ad cooldown before Boot.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/CC.h"
#include "core/FeatureMask.h"
#include "core/GameConstant.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SceneName.h"
#include "integration/ui/pages/PagesFixture.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Text.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "unit/platform/LogCapture.h"
#include "util/GameHelper.h"

namespace {

// Ends with a slash, as does TABS, so a widget name is appended directly.
constexpr const char* HUD = "Canvas/Battle/Hud/";
constexpr const char* TABS = "Canvas/Battle/Tabs/";
// Has no trailing slash because the popup itself is looked up too; its children are appended as
// "/Confirm" or "/Title".
constexpr const char* POPUP = "Canvas/PopupRoot/StandardPopup";

class BattleHudTest : public PagesFixture {
  protected:
    /// A profile that has reached level with the features of the levels before it.
    static Profile AtLevel(int32_t level, int32_t features) {
        Profile profile;
        profile.Level = level;
        // The mask is not derived from the level. A test at level 20 has to name the features that
        // earlier levels would have opened.
        profile.Features = features;
        return profile;
    }

    /// Taps the level's gems brick (the only brick of every twentieth level) until it breaks.
    static void BreakGemsBrick() {
        MonoWorld* field = Field();
        // A failed assertion here leaves only this helper and not the calling test, so the caller
        // has to assert the new level before it goes on.
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->BrickCount(), 1);
        // Copied before the tap, since the brick may no longer exist afterwards.
        const Vector2 brick = field->Bricks()[0]->gameObject()->Position().XY();
        // Raises the tap's strength so far that the single tap below is enough.
        GameData::TheProfile().ClickLevel = 1'000'000;
        Tap(brick);
    }
};

TEST_F(BattleHudTest, ANewPlayerSeesTheCountersAndOnlyTheBallShop) {
    Boot();
    EXPECT_EQ(TextAt(std::string(HUD) + "Level/Text"), "Level 1");
    EXPECT_EQ(TextAt(std::string(HUD) + "Count/Text"), "0 / " + std::to_string(World::BallMaxCount()));
    EXPECT_EQ(TextAt(std::string(HUD) + "Coin/Text"), "10.0K");
    EXPECT_EQ(TextAt(std::string(HUD) + "Gold/Text"), "0");
    EXPECT_TRUE(Shown(std::string(TABS) + "Tab1"));
    // Tabs of features not yet unlocked exist but are hidden, which is why the colour of Tab2 can
    // still be read further down.
    for (const char* hidden : {"Tab2", "Tab3", "Tab4", "Tab5"}) {
        EXPECT_FALSE(Shown(std::string(TABS) + hidden)) << hidden;
    }
    EXPECT_FALSE(Shown("Canvas/Battle/Chart"));
    EXPECT_FALSE(Shown("Canvas/Battle/Ads"));
    EXPECT_TRUE(Shown("Canvas/Battle/Pages/Shop"));
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Upgrade"));
    EXPECT_EQ(TextAt(std::string(TABS) + "Tab1/Label"), "Balls");
    EXPECT_EQ(Widget<Image>(std::string(TABS) + "Tab1")->Color(), Colors::White);
    EXPECT_EQ(Widget<Image>(std::string(TABS) + "Tab2")->Color(), CC::DARK_GRAY);
    // No offline earnings: no popup.
    EXPECT_TRUE(PopupRootCtrl::Instance()->IsEmpty());
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    // The shop is the page already shown: opening the screen makes no tab sound.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BattleHudTest, TheBalancesFollowTheProfileTheCoinsAfterAShortRoll) {
    Boot();
    // Both balances are written without a notification; the page has to notice them on its next
    // tick.
    GameData::TheProfile().Coin = 1'234'567;
    GameData::TheProfile().Gold = 1125;
    Step(1);
    // Gold has no roll and is right after one tick: 1125 is 1.125K, shown with two decimals as
    // 1.13K.
    EXPECT_EQ(TextAt(std::string(HUD) + "Gold/Text"), "1.13K");
    // On the way up from 10.0K, neither the old balance nor the new one yet.
    EXPECT_GT(Page()->ShownCoin(), 10'000);
    EXPECT_LT(Page()->ShownCoin(), 1'234'567);
    // The cast drops any fraction, and the tick already taken above makes up for it. A quotient of
    // 24.99 would give 24 steps here and 25 in all.
    Step(static_cast<int32_t>(BattlePage::COIN_ROLL_SECONDS / GameLoop::FIXED_DELTA));
    EXPECT_EQ(TextAt(std::string(HUD) + "Coin/Text"), "1.23M");
    EXPECT_EQ(Page()->ShownCoin(), 1'234'567);
}

TEST_F(BattleHudTest, TheBallCounterFollowsTheBallTalentAndNoOther) {
    Boot();
    Profile& profile = GameData::TheProfile();
    const std::string count = std::string(HUD) + "Count/Text";
    profile.SetTalentLevel(World::TALENT_BALLS, 3);
    // The level has changed but the message names another talent, so the counter must keep the
    // limit of level 0. Only the message for the ball talent may bring in the limit of level 3.
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_GREEDY);
    EXPECT_EQ(TextAt(count), "0 / " + std::to_string(World::TalentParam(World::TALENT_BALLS, 0)));
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, World::TALENT_BALLS);
    EXPECT_EQ(TextAt(count), "0 / " + std::to_string(World::TalentParam(World::TALENT_BALLS, 3)));
}

TEST_F(BattleHudTest, TabsSwitchPagesAndGreyTheOthersAndTheShownPageStaysSilent) {
    Boot(AtLevel(2, FeatureMask::Upgrade));
    ASSERT_TRUE(Shown(std::string(TABS) + "Tab2"));
    EXPECT_EQ(TextAt(std::string(TABS) + "Tab2/Label"), "Upgrade");

    AudioManager::Instance().StopAllSound();
    Click(std::string(TABS) + "Tab2");
    EXPECT_TRUE(Shown("Canvas/Battle/Pages/Upgrade"));
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Shop"));
    EXPECT_EQ(Widget<Image>(std::string(TABS) + "Tab2")->Color(), Colors::White);
    // An active tab has a white image and a white label. An idle one uses two different colours,
    // dark gray for the image and its own shade for the label, so both parts are checked.
    EXPECT_EQ(Widget<Text>(std::string(TABS) + "Tab2/Label")->Color(), Colors::White);
    EXPECT_EQ(Widget<Image>(std::string(TABS) + "Tab1")->Color(), CC::DARK_GRAY);
    EXPECT_EQ(Widget<Text>(std::string(TABS) + "Tab1/Label")->Color(), CC::TAB_IDLE_LABEL);
    EXPECT_TRUE(Playing("UI_Switch"));

    // Clears the switch sound of the first click, so the silence checked below belongs to the
    // second click on the same tab.
    AudioManager::Instance().StopAllSound();
    Click(std::string(TABS) + "Tab2");
    EXPECT_TRUE(Shown("Canvas/Battle/Pages/Upgrade"));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BattleHudTest, ThePagesOfLaterFeaturesOpenWithTheirTabsLabelsAndTheOptionsPopupOpensAndCloses) {
    Boot(AtLevel(200, FeatureMask::Upgrade | FeatureMask::Chart | FeatureMask::Talent | FeatureMask::Quest |
                          FeatureMask::Evolution));
    EXPECT_TRUE(Shown("Canvas/Battle/Chart"));
    // One row for each page to open: the loop clicks the tab, then expects the same title on the
    // page and on the tab. A further page needs only another row.
    const struct {
        const char* tab;
        const char* page;
        /// A text of the page that names it like its tab.
        const char* named;
        std::string title;
    } pages[] = {
        {"Tab3", "Talent", "/Reborn/Button/Label", LocalText::REBORN()},
    };
    for (const auto& page : pages) {
        Click(std::string(TABS) + page.tab);
        Step(1);
        const std::string path = std::string("Canvas/Battle/Pages/") + page.page;
        EXPECT_TRUE(Shown(path)) << page.page;
        EXPECT_EQ(TextAt(path + page.named), page.title);
        EXPECT_EQ(TextAt(std::string(TABS) + page.tab + "/Label"), page.title);
    }

    Click("Canvas/Battle/Hud/Options");
    Step(20);
    EXPECT_TRUE(Shown("Canvas/PopupRoot/ConfigurationPopup"));
    Click("Canvas/PopupRoot/ConfigurationPopup/Close");
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
}

/// A level that opens a feature: the feature already held before the level starts, or not.
struct UnlockCase {
    const char* name;
    // Added to the starting mask: 0 for a player without the feature, or the feature's own bit.
    int32_t held;
    // Whether reaching the level must announce the feature with a prompt and the unlock sound.
    bool prompt;
};

class LevelUnlockTest : public BattleHudTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, LevelTwentyOneOpensTheTalentTabOnlyTheFirstTime) {
    const UnlockCase& c = GetParam();
    // Level 20 has the gems brick as its only brick, so breaking it clears the level and leads to
    // 21, where the talent tab opens.
    Boot(AtLevel(20, FeatureMask::Upgrade | FeatureMask::Chart | c.held));
    // Before the level changes, the tab is visible only for the player who already holds the
    // feature.
    EXPECT_EQ(Shown(std::string(TABS) + "Tab3"), c.held != 0);
    const int64_t saves = GameHelper::SaveCount();

    BreakGemsBrick();
    ASSERT_EQ(GameData::TheProfile().Level, 21);
    EXPECT_EQ(TextAt(std::string(HUD) + "Level/Text"), "Level 21");
    EXPECT_TRUE(Shown(std::string(TABS) + "Tab3"));
    EXPECT_TRUE(GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Talent));
    EXPECT_EQ(Find(std::string(TABS) + "Tab3/FeaturePrompt") != nullptr, c.prompt);
    EXPECT_EQ(Playing("UI_Unlock"), c.prompt);
    // Saving is checked only for a new unlock; the other case makes no claim about how often the
    // game saves.
    if (c.prompt) {
        EXPECT_GT(GameHelper::SaveCount(), saves);
        EXPECT_NE(Saved()["Features"].get<int32_t>() & FeatureMask::Talent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BattleHud, LevelUnlockTest,
                         ::testing::Values(UnlockCase{"FirstTime", 0, true},
                                           UnlockCase{"AfterAReborn", FeatureMask::Talent, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleHudTest, TheOfflineEarningsPopupIsModalAndItsConfirmPaysThem) {
    Boot();
    // Earnings found at boot, as the cover page hands them over.
    GameData::OfflineCoin() = 4321;
    SceneManager::LoadNow(SceneName::Battle);
    Step(1);
    ASSERT_TRUE(Shown(POPUP));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Title"), LocalText::OFFLINE_TITLE());
    // 4321 coins are 4.321K, shortened to 4.32K in the text, while the confirm below pays the full
    // 4321.
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content"),
              "Your balls kept working while you were away and earned 4.32K coins.");
    Step(20);

    // A tap on the mask beside a modal popup leaves it open.
    Input::PressFinger({20.0f, 400.0f});
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    Release();
    EXPECT_TRUE(Shown(POPUP));
    EXPECT_EQ(GameData::TheProfile().Coin, 10000);
    // Only the confirm pays, so there is no close button to throw the earnings away with.
    ASSERT_NE(Find(std::string(POPUP) + "/Close"), nullptr);
    EXPECT_FALSE(Shown(std::string(POPUP) + "/Close"));

    Click(std::string(POPUP) + "/Confirm");
    // The starting 10000 plus 4321 gives 14321. The amount must also be cleared, or the next load
    // of the scene could offer it again.
    EXPECT_EQ(GameData::TheProfile().Coin, 10000 + 4321);
    EXPECT_EQ(GameData::OfflineCoin(), 0);
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_NE(GameObject::FindRoot("Coin"), nullptr);
}

TEST_F(BattleHudTest, AFightGivenBackAtBootIsToldOverTheOfflineEarnings) {
    Boot();
    GameData::OfflineCoin() = 4321;
    GameData::FightRefund() = 25;
    SceneManager::LoadNow(SceneName::Battle);
    Step(20);
    // Both messages use the standard popup, so a path could match either one. The top of the stack
    // is the notice, and its controller is used directly.
    GameObject* top = PopupRootCtrl::Instance()->PeekForm();
    ASSERT_NE(top, nullptr);
    auto* notice = top->GetComponent<StandardPopupCtrl>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Title->Value(), LocalText::FIGHT_REFUND_TITLE());
    EXPECT_EQ(notice->Content->Value(),
              "The game closed during a boss fight. The fight is over and its 25 gold came back to you.");
    // Already cleared while the notice is still open, so showing it is what uses up the value.
    EXPECT_EQ(GameData::FightRefund(), 0);
    // Told, not paid: the gold came back at boot, and the notice closes without touching it.
    const int64_t gold = GameData::TheProfile().Gold;
    notice->Confirm();
    Step(20);
    EXPECT_EQ(GameData::TheProfile().Gold, gold);
    // Closing the notice uncovers the earnings popup, which must have waited below it with its
    // payment still due.
    EXPECT_TRUE(Shown(POPUP));
    Click(std::string(POPUP) + "/Confirm");
    EXPECT_EQ(GameData::TheProfile().Coin, 10000 + 4321);
}

TEST_F(BattleHudTest, TheVideoButtonWaitsForLevelThreeAndAReadyVideo) {
    // A cooldown of 0.2 seconds is 10 ticks, so the 30 steps after Boot are more than enough for a
    // video to become ready.
    AdsService::Settings().readyCooldownSeconds = 0.2f;
    Boot(AtLevel(2, FeatureMask::Upgrade));
    Step(30);
    // Makes sure that a video is available, so the hidden button can only be due to the level.
    ASSERT_TRUE(AdsService::Instance().IsReady(AdsService::REWARDED_PLACEMENT));
    EXPECT_FALSE(Shown("Canvas/Battle/Ads"));

    // The level is raised in place; the button must appear with its prompt and sound one tick
    // later.
    GameData::TheProfile().Level = GameConstant::OPEN_ADS;
    AudioManager::Instance().StopAllSound();
    Step(1);
    EXPECT_TRUE(Shown("Canvas/Battle/Ads"));
    EXPECT_NE(Find("Canvas/Battle/Ads/FeaturePrompt"), nullptr);
    EXPECT_TRUE(Playing("UI_Unlock"));
}

/// How a video offered at level 10 ends, and what it pays.
struct VideoCase {
    const char* name;
    // True presses the skip button during the video; false lets it play to its end.
    bool skip;
    // The exact number of coins added, 0 for a skipped video.
    int64_t paid;
};

class VideoTest : public BattleHudTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, AFinishedVideoPaysTheLevelTimesGreedTimesSixThousand) {
    const VideoCase& c = GetParam();
    AdsService::Settings().readyCooldownSeconds = 0.2f;
    Boot(AtLevel(10, FeatureMask::Upgrade | FeatureMask::Chart));
    Step(30);
    // Fixes the greed factor at 1, so the reward is 10 x 1 x 6000 = 60,000, the "60.0K" offered in
    // the popup.
    ASSERT_EQ(World::BrickGreedy(), 1);
    const int64_t coins = GameData::TheProfile().Coin;

    Click("Canvas/Battle/Ads");
    ASSERT_TRUE(Shown(POPUP));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Title"), LocalText::ADS_TITLE());
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content"), "Watch a short video to receive 60.0K coins?");
    Step(20);
    Click(std::string(POPUP) + "/Confirm");
    EXPECT_FALSE(Shown(POPUP));
    ASSERT_TRUE(AdsService::Instance().IsShowing());

    // Counted once the video is showing, so a save made by opening or confirming the offer is not
    // taken for the one that secures the reward.
    const int64_t saves = GameHelper::SaveCount();
    if (c.skip) {
        // The skip button belongs to the ad service and not to the page, so it is pressed at the
        // centre of its screen rectangle.
        auto* skip = AdsService::Instance().SkipButton()->gameObject()->GetComponent<RectTransform>();
        Input::PressFinger(skip->ScreenRect().Center());
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        Release();
    } else {
        // The length of the video in ticks at 50 a second, plus 5 ticks so that the end does not
        // depend on rounding.
        Step(static_cast<int32_t>(AdsService::VIDEO_SECONDS * 50) + 5);
    }
    EXPECT_FALSE(AdsService::Instance().IsShowing());
    EXPECT_EQ(GameData::TheProfile().Coin - coins, c.paid);
    if (c.paid > 0) {
        EXPECT_GT(GameHelper::SaveCount(), saves);
        EXPECT_EQ(Saved()["Coin"].get<int64_t>(), GameData::TheProfile().Coin);
    }
}

INSTANTIATE_TEST_SUITE_P(BattleHud, VideoTest,
                         ::testing::Values(VideoCase{"Finished", false, 60'000},
                                           VideoCase{"Skipped", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleHudTest, AVideoPaysForTheLevelItEndsAtAndAFailedOrSkippedOneOnlyLogs) {
    AdsService::Settings().readyCooldownSeconds = 0.2f;
    Boot(AtLevel(10, FeatureMask::Upgrade | FeatureMask::Chart));
    Step(30);
    Click("Canvas/Battle/Ads");
    Step(20);
    Click(std::string(POPUP) + "/Confirm");
    ASSERT_TRUE(AdsService::Instance().IsShowing());
    // The balls clear levels while the video plays: the reward follows the level at its end.
    GameData::TheProfile().Level = 20;
    const int64_t coins = GameData::TheProfile().Coin;
    Step(static_cast<int32_t>(AdsService::VIDEO_SECONDS * 50) + 5);
    ASSERT_FALSE(AdsService::Instance().IsShowing());
    // With greed at 1, level 20 pays 20 x 1 x 6000 = 120,000. A reward fixed when the video
    // started, at level 10, would be only 60,000.
    EXPECT_EQ(GameData::TheProfile().Coin - coins, 20 * World::BrickGreedy() * GameConstant::ADS_COIN);

    // Created after the paid video, so the log lists compared below hold only what the next two
    // calls write.
    LogCapture log;
    const int64_t saves = GameHelper::SaveCount();
    // Called directly with both results, because no click in this test leads to a failed video.
    // Neither call may add coins or save.
    Page()->AdFinished(ShowResult::Failed);
    Page()->AdFinished(ShowResult::Skipped);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Video failed to show"});
    EXPECT_EQ(log.Lines("warning"), std::vector<std::string>{"Video was skipped - Do NOT reward the player"});
    EXPECT_EQ(GameData::TheProfile().Coin - coins, 20 * World::BrickGreedy() * GameConstant::ADS_COIN);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
}

/// A counter pressed for its explanation.
struct DetailCase {
    // Used twice: as the name of the widget under HUD and as the suffix of the test name.
    const char* label;
    std::string (*text)();
};

class FieldDetailTest : public BattleHudTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(FieldDetailTest, PressingACounterExplainsItBelowItInsideTheScreen) {
    const DetailCase& c = GetParam();
    Boot();
    const std::string counter = std::string(HUD) + c.label;
    // Presses without letting go, because the panel is shown only while the finger is down.
    Press(counter);
    ASSERT_TRUE(Shown("Canvas/Battle/FieldDetail"));
    EXPECT_EQ(TextAt("Canvas/Battle/FieldDetail/Text"), c.text());
    const Rect panel = Widget<RectTransform>("Canvas/Battle/FieldDetail")->CanvasRect();
    // The 0.01 allows for float rounding when the panel is pushed exactly against an edge of the
    // screen.
    EXPECT_GE(panel.x, -0.01f);
    EXPECT_LE(panel.x + panel.width, Canvas::REFERENCE_WIDTH + 0.01f);
    // Canvas y grows upwards, so the panel's top edge has to lie lower than the middle of the
    // counter.
    EXPECT_LT(panel.Max().y, Widget<RectTransform>(counter)->CanvasRect().Center().y);
    // It fades in.
    auto* group = Find("Canvas/Battle/FieldDetail")->GetComponent<CanvasGroup>();
    // Read straight after the press: the panel is already active but not yet opaque. The 25 ticks
    // below, half a second, must complete the fade.
    EXPECT_LT(group->Alpha(), 1.0f);
    Step(25);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Release();
    // No step follows the release, so the panel has to be hidden at once and not fade out.
    EXPECT_FALSE(Shown("Canvas/Battle/FieldDetail"));
}

INSTANTIATE_TEST_SUITE_P(BattleHud, FieldDetailTest,
                         ::testing::Values(DetailCase{"Coin", LocalText::COIN_DETAIL},
                                           DetailCase{"Gold", LocalText::GOLD_DETAIL},
                                           DetailCase{"Count", LocalText::COUNT_DETAIL},
                                           DetailCase{"Level", LocalText::LEVEL_DETAIL}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
