/*
 * Drives the rewarded video service through its cycle: initialise, wait out the cooldown, show,
 * finish, then wait again. Simulated time moves only when a test runs it, and a listener writes
 * each callback down as a string, so the tests compare both the reports and their order. The
 * service and its settings are shared between tests, which is why the fixture saves the settings
 * and puts them back. The last tests add the helper that passes results to callbacks, and a scene
 * change in the middle of a video.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Text.h"
#include "ui/RewardedAdsHelper.h"
#include "unit/ui/UiFixture.h"

namespace {

/// Writes down every report of the service.
class ReportLog : public IAdsListener {
  public:
    void OnAdsReady(const std::string& placement) override { reports.push_back("ready " + placement); }
    // The message is dropped, so the tests pin that an error was reported and when, but not its
    // wording.
    void OnAdsError(const std::string&) override { reports.push_back("error"); }
    void OnAdsStart(const std::string& placement) override { reports.push_back("start " + placement); }
    // The result is written as its number: in the expected strings 0 is a failed show, 1 a skipped
    // one and 2 one watched to the end. Renumbering the enum would break them.
    void OnAdsFinish(const std::string& placement, ShowResult result) override {
        reports.push_back("finish " + placement + " " + std::to_string(static_cast<int32_t>(result)));
    }
    std::vector<std::string> reports;
};

class AdsServiceTest : public UiFixture {
  protected:
    static constexpr float COOLDOWN = 3.0f;
    static constexpr const char* PLACEMENT = AdsService::REWARDED_PLACEMENT;

    void SetUp() override {
        UiFixture::SetUp();
        // The copy has to be taken before the next line changes the shared settings, or TearDown
        // would hand the short cooldown on to later tests.
        _saved = AdsService::Settings();
        AdsService::Settings().readyCooldownSeconds = COOLDOWN;
        Ads().SetListener(&log);
    }
    void TearDown() override {
        AdsService::Settings() = _saved;
        UiFixture::TearDown();
    }
    static AdsService& Ads() { return AdsService::Instance(); }

    /// Initialises the service and waits out the cooldown.
    void MakeReady() {
        // The extra 0.1 s carries the run clearly past the cooldown. The log is cleared last, so a
        // test that calls this starts without the ready report and lists only what it causes
        // itself.
        Ads().Initialize("game-1", true);
        Run(COOLDOWN + 0.1f);
        ASSERT_TRUE(Ads().IsReady(PLACEMENT));
        log.reports.clear();
    }

    ReportLog log;

  private:
    AdsSettings _saved;
};

TEST_F(AdsServiceTest, TheVideoIsReadyOnceTheCooldownHasPassed) {
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    Ads().Initialize("game-1", false);
    EXPECT_EQ(Ads().GameId(), "game-1");
    EXPECT_FALSE(Ads().TestMode());
    // With a cooldown of 3 s this stops at 2.9 s, still not ready, and the next run reaches 3.1 s.
    Run(COOLDOWN - 0.1f);
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    EXPECT_TRUE(log.reports.empty());
    Run(0.2f);
    EXPECT_TRUE(Ads().IsReady(PLACEMENT));
    EXPECT_FALSE(Ads().IsReady("interstitial"));
    // Another second while ready must add no second report: readiness is announced once, not on
    // each frame.
    Run(1.0f);
    EXPECT_EQ(log.reports, (std::vector<std::string>{"ready rewardedVideo"}));
}

TEST_F(AdsServiceTest, NoMoreVideosAreReadyOnceTheDaysCapIsShownUntilTheNextDay) {
    // Starting at 22:00 keeps all the videos below on one day and leaves midnight two hours away.
    // The raw pointer is taken before the clock is moved into the device, since the test still has
    // to advance it.
    auto clock = std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 3, 1, 22, 0, 0));
    VirtualClock* calendar = clock.get();
    Device::SetClock(std::move(clock));
    AdsService::Settings().videosPerDay = 2;
    MakeReady();
    for (int video = 0; video < 2; ++video) {
        ASSERT_TRUE(Ads().IsReady(PLACEMENT)) << video;
        Ads().Show(PLACEMENT);
        // Covers the video, the cooldown that follows it and a small margin, so from here on only
        // the daily cap can hold the next video back.
        Run(AdsService::VIDEO_SECONDS + COOLDOWN + 0.2f);
    }
    // The cooldown has run out, but two are shown today; a skipped one counted as shown too.
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    Run(10 * COOLDOWN);
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    // Waiting on the cap only: the pace a checkpoint keeps stays in the range it is read back in.
    EXPECT_EQ(Ads().Pace().cooldownLeft, 0.0f);
    // Past local midnight the day's count starts again.
    calendar->Advance(int64_t{2} * 3600 * LocalTime::TICKS_PER_SECOND);
    // The calendar moved without a frame being run, so the service gets a short run to notice the
    // new day.
    Run(0.1f);
    EXPECT_TRUE(Ads().IsReady(PLACEMENT));

    // No cap: the cooldown alone paces them.
    AdsService::Settings().videosPerDay = 0;
    // Three rounds go one past the earlier cap of two, which shows that the cap is really off.
    for (int video = 0; video < 3; ++video) {
        Ads().Show(PLACEMENT);
        Run(AdsService::VIDEO_SECONDS + COOLDOWN + 0.2f);
        EXPECT_TRUE(Ads().IsReady(PLACEMENT)) << video;
    }
}

TEST_F(AdsServiceTest, ShowingWhatIsNotReadyFailsAtOnce) {
    // Shown once before initialising and once while the first cooldown is still running. No time
    // is run in between, so each error and its failed finish must come from within the call
    // itself.
    Ads().Show(PLACEMENT);
    Ads().Initialize("game-1", true);
    Ads().Show(PLACEMENT);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(log.reports, (std::vector<std::string>{"error", "finish rewardedVideo 0", "error",
                                                     "finish rewardedVideo 0"}));
}

TEST_F(AdsServiceTest, WithoutAGameIdentifierNothingIsEverReady) {
    Ads().Initialize("", true);
    // Two full cooldowns pass, yet the log holds a single error: the failure is not repeated while
    // time goes on.
    Run(COOLDOWN * 2.0f);
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    EXPECT_EQ(log.reports, (std::vector<std::string>{"error"}));
}

TEST_F(AdsServiceTest, AVideoCountsDownOverTheWholeScreenAndFinishes) {
    MakeReady();
    Ads().Show(PLACEMENT);
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    EXPECT_EQ(log.reports, (std::vector<std::string>{"start rewardedVideo"}));
    EXPECT_EQ(Ads().CountdownText()->Value(), "Reward in 15s");
    // Every corner of the screen is covered, so no tap reaches the game.
    for (Vector2 corner : {Vector2{2, 2}, Vector2{1078, 2}, Vector2{2, 1918}, Vector2{540, 960}}) {
        EXPECT_TRUE(UiEventSystem::IsOverUi(corner));
    }
    Run(5.0f);
    EXPECT_EQ(Ads().CountdownText()->Value(), "Reward in 10s");
    // Five seconds are already gone, so this runs the remaining ones plus 0.05 s to get past the
    // end.
    Run(AdsService::VIDEO_SECONDS - 5.0f + 0.05f);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(log.reports, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo 2"}));
    EXPECT_FALSE(UiEventSystem::IsOverUi({540, 960}));
    // The next video needs a new cooldown.
    EXPECT_FALSE(Ads().IsReady(PLACEMENT));
    Run(COOLDOWN + 0.1f);
    EXPECT_TRUE(Ads().IsReady(PLACEMENT));
}

TEST_F(AdsServiceTest, TheSkipButtonEndsTheVideoAsSkippedInTheCurrentLanguage) {
    TableDataManager::Language(kLanguage::Traditional);
    MakeReady();
    Ads().Show(PLACEMENT);
    Button* skip = Ads().SkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->gameObject()->Find("Label")->GetComponent<Text>()->Value(), "跳過");
    EXPECT_EQ(Ads().CountdownText()->Value(), "15秒後獲得獎勵");
    // Well short of the full length, so the finish that follows can only come from the tap and
    // must carry the skipped result.
    Run(2.0f);
    Tap(CentreOf(skip));
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(log.reports, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo 1"}));
}

TEST_F(AdsServiceTest, TheHelperHandsTheFinishToTheCallbackOfTheLastRequest) {
    GameObject* host = GameObject::Create("Ads");
    // The settings must be in place before the helper is started, because starting it is what
    // initialises the service with them.
    AdsService::Settings().gameId = "from-command-line";
    AdsService::Settings().testMode = false;
    RewardedAdsHelper* helper = ScreenLayout::AddAdsHelper(host);
    GameLoop::RunStarts();
    EXPECT_EQ(RewardedAdsHelper::Instance(), helper);
    EXPECT_EQ(Ads().Listener(), helper);
    EXPECT_EQ(Ads().GameId(), "from-command-line");
    EXPECT_FALSE(Ads().TestMode());

    std::vector<ShowResult> first;
    std::vector<ShowResult> second;
    // The cooldown has only just begun, so the request fails, and the callback has already run
    // when the call returns. The callbacks hold references to the vectors above, which must
    // therefore outlive the requests.
    helper->ShowRewardedAds(7, [&](ShowResult result) { first.push_back(result); });
    EXPECT_EQ(helper->id, 7);
    EXPECT_EQ(first, (std::vector{ShowResult::Failed}));

    Run(COOLDOWN + 0.1f);
    helper->ShowRewardedAds(1, [&](ShowResult result) { second.push_back(result); });
    Run(AdsService::VIDEO_SECONDS + 0.1f);
    // Still a single entry: the second request replaced the first callback, so the new finish
    // reaches only the second one.
    EXPECT_EQ(first, (std::vector{ShowResult::Failed}));
    EXPECT_EQ(second, (std::vector{ShowResult::Finished}));

    // Gone with its scene, it is no longer the listener.
    GameObject::Destroy(host);
    // A frame runs before the checks, so they do not pin whether the helper lets go at once or
    // during that frame.
    GameLoop::Frame(DT);
    EXPECT_EQ(Ads().Listener(), nullptr);
    EXPECT_EQ(RewardedAdsHelper::Instance(), nullptr);
}

TEST_F(AdsServiceTest, AVideoShowingAcrossASceneLoadGoesOnAboveTheNextScreen) {
    MakeReady();
    Ads().Show(PLACEMENT);
    SceneManager::Register("UiTestEmptyScene", [] {});
    SceneManager::LoadNow("UiTestEmptyScene");
    EXPECT_TRUE(Ads().IsShowing());
    // The next scene's screen is the main canvas, under the panel that outlived the last one.
    Canvas* screen = ScreenLayout::MakeCanvas("Canvas");
    EXPECT_EQ(Canvas::Main(), screen);
    EXPECT_TRUE(UiEventSystem::IsOverUi({540, 960}));
    // No time ran before the scene load, so the whole length is still to come. One start and one
    // finish show that the load neither restarted the video nor cut it short.
    Run(AdsService::VIDEO_SECONDS + 0.1f);
    EXPECT_EQ(log.reports, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo 2"}));
}

}  // namespace
