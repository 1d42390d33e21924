/*
 * Drives the battle screen through its visible feedback and checks what the player would see: the
 * banner, floating tips, dimmed buttons, the quest tab's dot and the boss countdowns. The
 * fixture-based tests set up a world with Boot, usually from a Profile filled in beforehand, then
 * act through taps, PlayerActions, World calls or posted notifications. After Boot, changes go to
 * the live GameData::TheProfile() that the screen reads. Many widgets are refreshed by the tick,
 * so a Step usually stands between a change and its check; where none does, the widget must react
 * within the call itself.
 */
#include <SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/MonoBoss.h"
#include "core/CC.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/TextMesh.h"
#include "platform/sdl/TextCache.h"
#include "rules/PlayerActions.h"
#include "rules/World.h"
#include "ui/FloatingTipsCtrl.h"
#include "ui/LevelBannerCtrl.h"
#include "ui/UiEffects.h"
#include "ui/UpgradeItemCtrl.h"

namespace {

// The node that is shown and hidden. Its child Title carries the words, while its parent is what
// the tip test measures as the banner's place on the canvas.
constexpr const char* BANNER = "Canvas/Battle/Banner/Plate";

class FeedbackTest : public PagesFixture {
  protected:
    static std::string BannerText() { return TextAt(std::string(BANNER) + "/Title"); }
};

TEST_F(FeedbackTest, TheBannerGreetsANewLevelButNotTheFirstOneOfTheScreen) {
    Profile profile;
    profile.Level = 7;
    Boot(profile);
    EXPECT_FALSE(Shown(BANNER));

    MonoWorld* field = Field();
    ASSERT_NE(field, nullptr);
    GameData::TheProfile().ClickLevel = 1'000'000;
    // The level check stops the tapping as soon as the field is cleared, so no brick of the next
    // level is hit. Bricks()[0] is looked up afresh on each pass, because a tap may remove the
    // brick that stood first.
    while (field->BrickCount() > 0 && GameData::TheProfile().Level == 7) {
        Tap(field->Bricks()[0]->gameObject()->Position().XY());
    }
    ASSERT_EQ(GameData::TheProfile().Level, 8);
    EXPECT_TRUE(Shown(BANNER));
    EXPECT_EQ(BannerText(), "Level 8");

    // It grows in, holds, fades and hides itself; it never stands in the way of a tap.
    Step(static_cast<int32_t>((LevelBannerCtrl::GROW_DURATION + LevelBannerCtrl::HOLD_DURATION +
                               LevelBannerCtrl::FADE_DURATION) /
                              GameLoop::FIXED_DELTA) +
         5);
    // The tick count above is cut down to a whole number, so the five extra ticks make sure the
    // fade has ended by this check.
    EXPECT_FALSE(Shown(BANNER));
    EXPECT_FALSE(Widget<Image>(BANNER)->RaycastTarget());
}

TEST_F(FeedbackTest, TheBannerAnnouncesABossAndItsDefeatButNotALeftFight) {
    Profile profile;
    profile.Level = 30;
    profile.Gold = 1'000'000;
    Boot(profile);
    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    EXPECT_TRUE(Shown(BANNER));
    EXPECT_EQ(BannerText(), "Rust Golem arrives!");

    Step(100);
    // The arrival banner has to be gone before the fight is left, or the check after LeaveBoss
    // could not tell an old banner from a new one.
    ASSERT_FALSE(Shown(BANNER));
    ASSERT_EQ(PlayerActions::LeaveBoss(), ActionResult::Done);
    EXPECT_FALSE(Shown(BANNER));

    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    Step(100);
    World::FinishBoss();
    EXPECT_TRUE(Shown(BANNER));
    EXPECT_EQ(BannerText(), "Boss defeated!");
}

/// A level cleared as the field reports it: the level goes up, then the next one starts.
void PassLevel() {
    World::FinishLevel();
    NotificationCenter::Instance().Post(NotificationName::NotifyStartLevel);
}

// The time one banner is on screen, from the start of its growth to the end of its fade.
constexpr float BANNER_SECONDS =
    LevelBannerCtrl::GROW_DURATION + LevelBannerCtrl::HOLD_DURATION + LevelBannerCtrl::FADE_DURATION;

// Rounds up, so stepping the result covers at least the given time: a span of 2.5 fixed steps
// gives 3 ticks.
int32_t Ticks(float seconds) {
    return static_cast<int32_t>(std::ceil(seconds / GameLoop::FIXED_DELTA));
}

TEST_F(FeedbackTest, ABeatenBossIsReadBeforeTheNextLevelsBannerWhichThenNamesTheLevelReached) {
    Profile profile;
    profile.Level = 30;
    profile.Gold = 1'000'000;
    Boot(profile);
    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    // Lets the arrival banner run out, so that the defeat is announced on an empty plate.
    Step(Ticks(BANNER_SECONDS) + 5);
    World::FinishBoss();
    PassLevel();
    // The news holds through its whole time although a level started at once.
    for (int32_t tick = 0; tick < Ticks(BANNER_SECONDS) - 5; ++tick) {
        // Checked before the Step, so tick 0 covers the moment right after PassLevel. The loop
        // ends five ticks short of the full time, which keeps rounding at the end of the fade out
        // of the result.
        ASSERT_TRUE(Shown(BANNER)) << tick;
        ASSERT_EQ(BannerText(), "Boss defeated!") << tick;
        Step(1);
    }
    PassLevel();
    // About five ticks of the boss news are left here, so ten ticks carry the screen past it and
    // into the level banner. The text is compared with the live level, so a banner still naming
    // the level of the first PassLevel would fail.
    Step(10);
    ASSERT_TRUE(Shown(BANNER));
    EXPECT_EQ(BannerText(), "Level " + std::to_string(GameData::TheProfile().Level));
}

TEST_F(FeedbackTest, LevelsPassingFasterThanABannerLeaveTheFieldClearMostOfTheTime) {
    Profile profile;
    profile.Level = 100;
    Boot(profile);
    int32_t shownTicks = 0;
    const int32_t ticks = Ticks(20.0f);
    for (int32_t tick = 0; tick < ticks; ++tick) {
        // Levels pass at ticks 0, 15, 30 and so on, whether or not a banner is still up.
        if (tick % 15 == 0) {
            PassLevel();
        }
        Step(1);
        if (Shown(BANNER)) {
            shownTicks += 1;
            // What shows is the level reached, never one left behind.
            ASSERT_EQ(BannerText(), "Level " + std::to_string(GameData::TheProfile().Level));
        }
    }
    // Without this a banner that never shows would satisfy the upper bound below.
    EXPECT_GT(shownTicks, 0);
    // One banner per LEVEL_GAP fills at most BANNER_SECONDS / LEVEL_GAP of the time. The extra
    // 0.05 is one second of the 20 and allows for a banner cut off by the end of the run and for
    // rounding.
    EXPECT_LE(static_cast<float>(shownTicks) / static_cast<float>(ticks),
              BANNER_SECONDS / LevelBannerCtrl::LEVEL_GAP + 0.05f);
}

TEST_F(FeedbackTest, ARebornClearsTheBannerTheIncomeAndTheShopCountsAtOnce) {
    Profile profile;
    profile.Level = 241;
    profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade;
    profile.Launchers.at(1001).Count = 20;
    Boot(profile);
    for (int32_t tick = 0; tick < Ticks(3.0f); ++tick) {
        // Coins earned on every tick for three seconds give the income display something other
        // than zero to show.
        GameData::DamageCoin() += 1'000;
        Step(1);
    }
    // The income here and the banner below must be up before the rebirth, or finding them cleared
    // afterwards would prove nothing.
    ASSERT_NE(TextAt("Canvas/Battle/Hud/Coin/Income"), "+0/s");
    PassLevel();
    Step(2);
    ASSERT_TRUE(Shown(BANNER));
    ASSERT_EQ(PlayerActions::Reborn(), ActionResult::Done);
    Step(1);
    EXPECT_FALSE(Shown(BANNER));
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Level/Text"), "Level 1");
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Coin/Income"), "+0/s");
    EXPECT_EQ(TextAt(std::string(SHOP) + "Item1001/Count"), "0x");
    EXPECT_EQ(TextAt(std::string(SHOP) + "Item1001/Price"),
              GameHelper::ShortNumber(World::BallCost(1001, 0)));
    // The first level of the new run is not greeted either, as the first level of a screen is not.
    Step(Ticks(LevelBannerCtrl::LEVEL_GAP));
    // A whole level gap has passed by now, so a greeting that was merely held back by the gap
    // would be showing.
    EXPECT_FALSE(Shown(BANNER));
}

TEST_F(FeedbackTest, EveryTipFitsItsPlateAtTheDefaultWindowAndRisesBelowTheBannerOneAtATime) {
    TextFit fit(0.5f);
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    Boot();
    const Rect banner = Widget<RectTransform>("Canvas/Battle/Banner")->CanvasRect();
    for (kLanguage language :
         {kLanguage::English, kLanguage::Japanese, kLanguage::Simplified, kLanguage::Traditional}) {
        // The language is switched before the inner list is built, because the LocalText calls
        // there fetch the words anew. Four languages with nine texts each give 36 tips.
        TableDataManager::Language(language);
        for (const std::string& text :
             {LocalText::NEED_MORE_COIN(), LocalText::NUMBER_LIMIT_TIPS(), LocalText::HOW_TO_GET_GEMS(),
              LocalText::HOW_TO_GET_MEDAL(), LocalText::NEED_MORE_GEMS(), LocalText::NEED_MORE_GOLD(),
              LocalText::NO_RESETTABLE_SKILLS(), LocalText::REBORN_NEED_GEM(),
              LocalText::RESET_SKILLS_WHEN_BOSS()}) {
            SCOPED_TRACE(text);
            // The same tip is asked for twice in a row, and the one from the previous pass may
            // still be on screen. Tips() must still list a single entry, so a new tip has to
            // replace the old one.
            GameHelper::ShowFloatingTip(Find(BATTLE), text);
            GameHelper::ShowFloatingTip(Find(BATTLE), text);
            ASSERT_EQ(Tips(), std::vector<std::string>{text});
            FloatingTipsCtrl* tip = nullptr;
            for (const auto& child : Find("Canvas")->Children()) {
                // A replaced tip can remain among the children after it is destroyed, so it is
                // skipped to reach the live one.
                if (auto* found = child->GetComponent<FloatingTipsCtrl>();
                    found != nullptr && !child->IsDestroyed()) {
                    tip = found;
                }
            }
            ASSERT_NE(tip, nullptr);
            // Measures the words with the real font, whereas the plate's width comes from
            // ApproximateWidth plus two paddings. Taking off one padding lets the real words
            // exceed the estimate by up to that much and still keep a margin.
            const Vector2 words = fit.Measure(*tip->Tips);
            const Rect plate = tip->Plate->Rect()->CanvasRect();
            EXPECT_LE(words.x, plate.width - FloatingTipsCtrl::PLATE_PADDING.x);
            EXPECT_LE(words.y, plate.height - FloatingTipsCtrl::PLATE_PADDING.y);
            Step(Ticks(FloatingTipsCtrl::MOVE_DURATION));
            const Rect risen = tip->Plate->Rect()->CanvasRect();
            // Canvas y grows upwards: y plus height is the tip's top edge and banner.y the
            // banner's bottom edge. It is read after the full MOVE_DURATION, when the tip has
            // finished rising.
            EXPECT_LT(risen.y + risen.height, banner.y) << "the tip's top reaches the banner";
        }
    }
}

TEST_F(FeedbackTest, AFloatingTipStandsOnAPlateAsWideAsItsWordsThatFadesWithThem) {
    Profile poor;
    poor.Features = FeatureMask::Ball1;
    poor.Coin = 0;
    Boot(poor);
    Click(std::string(SHOP) + "Item1001/Buy");
    GameObject* canvas = Find("Canvas");
    FloatingTipsCtrl* tip = nullptr;
    for (const auto& child : canvas->Children()) {
        if (auto* found = child->GetComponent<FloatingTipsCtrl>()) {
            tip = found;
        }
    }
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->Plate, nullptr);
    const float words = FloatingTipsCtrl::ApproximateWidth(tip->Tips->Value(), tip->Tips->FontSize());
    EXPECT_FLOAT_EQ(tip->Plate->Rect()->Size().x, words + 2 * FloatingTipsCtrl::PLATE_PADDING.x);
    const float before = tip->Plate->Color().a;
    // Stops halfway through the fade, when the plate is already paler but the tip still exists and
    // its pointer can be read.
    Step(static_cast<int32_t>((FloatingTipsCtrl::FADE_DELAY + FloatingTipsCtrl::FADE_DURATION * 0.5f) /
                              GameLoop::FIXED_DELTA));
    EXPECT_LT(tip->Plate->Color().a, before);
}

TEST_F(FeedbackTest, BuyButtonsOutOfReachAreDimmedYetStillSayWhy) {
    Profile profile;
    profile.Level = 2;
    profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade;
    profile.Coin = 0;
    Boot(profile);
    const std::string buy = std::string(SHOP) + "Item1001/Buy";
    Step(1);
    EXPECT_EQ(Widget<Image>(buy)->Color(), CC::UNAFFORDABLE);
    // The dimmed button must still take the click and answer with a tip, so dimming is a matter of
    // colour and does not disable it.
    Click(buy);
    EXPECT_EQ(Tips().size(), 1u);

    GameData::TheProfile().Coin = 1'000'000;
    Step(1);
    EXPECT_EQ(Widget<Image>(buy)->Color(), Colors::White);

    Click("Canvas/Battle/Tabs/Tab2");
    Step(1);
    GameObject* grid = Find(std::string(UPGRADE) + "Balls");
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->Children().empty());
    auto* row = grid->Children()[0]->GetComponent<UpgradeItemCtrl>();
    ASSERT_NE(row, nullptr);
    // The pointer is kept across the next Step, so the check relies on the row being recoloured in
    // place and not rebuilt.
    const Image* power = row->PowerButton->gameObject()->GetComponent<Image>();
    EXPECT_EQ(power->Color(), Colors::White);
    GameData::TheProfile().Coin = 0;
    Step(1);
    EXPECT_EQ(power->Color(), CC::UNAFFORDABLE);
}

TEST_F(FeedbackTest, TalentsAndBuyAtTheBallLimitAreDimmedAsEveryButtonOutOfReach) {
    Profile profile;
    profile.Level = 25;
    profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Talent;
    profile.Coin = 1'000'000'000'000;
    profile.Gems = 0;
    // Fills the shop up to the ball limit that holds with the talent at level 0. Coins are
    // plentiful, so only the limit can dim the button, and taking one ball away must light it
    // again.
    profile.Launchers.at(1001).Count = World::TalentParam(World::TALENT_BALLS, 0);
    Boot(profile);
    Step(1);
    const std::string buy = std::string(SHOP) + "Item1001/Buy";
    ASSERT_EQ(GameData::TheProfile().BallCount(), World::BallMaxCount());
    EXPECT_EQ(Widget<Image>(buy)->Color(), CC::UNAFFORDABLE);
    LauncherOf(1001).Count -= 1;
    Step(1);
    EXPECT_EQ(Widget<Image>(buy)->Color(), Colors::White);

    Click("Canvas/Battle/Tabs/Tab3");
    Step(1);
    const std::string talent = "Canvas/Battle/Pages/Talent/List/Item1001/Buy";
    ASSERT_NE(Find(talent), nullptr);
    EXPECT_EQ(Widget<Image>(talent)->Color(), CC::UNAFFORDABLE);
    // Exactly the price and not a gem more, so the button has to light up when the gems equal the
    // cost.
    GameData::TheProfile().Gems = World::TalentCost(1001, 1);
    // No Step follows: the talent list must recolour its buttons while handling this notification.
    NotificationCenter::Instance().Post(NotificationName::NotifyReward);
    EXPECT_EQ(Widget<Image>(talent)->Color(), Colors::White);
}

TEST_F(FeedbackTest, TheQuestTabShowsADotWhileARewardWaits) {
    Profile profile;
    profile.Level = 25;
    profile.Features = FeatureMask::Ball1 | FeatureMask::Quest;
    Boot(profile);
    const std::string dot = "Canvas/Battle/Tabs/Tab5/Badge";
    // The badge is looked at only every so often, so the test waits a full QUEST_LOOK_TICKS for a
    // look to have happened.
    Step(BattlePage::QUEST_LOOK_TICKS);
    EXPECT_FALSE(Shown(dot));
    GameData::TheProfile().SetCounter(CounterKey::IRON_BRICK_COUNT, 100);
    Step(BattlePage::QUEST_LOOK_TICKS);
    EXPECT_TRUE(Shown(dot));
    Click("Canvas/Battle/Tabs/Tab5");
    Step(1);
    // Opening the tab puts the dot out although the reward has not been collected yet.
    EXPECT_FALSE(Shown(dot));
    Click("Canvas/Battle/Pages/Quest/List/Series" + std::to_string(CounterKey::IRON_BRICK_COUNT));
    ASSERT_GT(GameData::TheProfile().Gems, 0);
    // Leaves the quest tab again, so the dot now stays away because the reward was collected and
    // not because its page is open.
    Click("Canvas/Battle/Tabs/Tab1");
    Step(BattlePage::QUEST_LOOK_TICKS);
    EXPECT_FALSE(Shown(dot));
}

TEST_F(FeedbackTest, EachBossCountdownStandsClearOfEveryOtherAtTheWindowsFont) {
    ASSERT_EQ(TTF_Init(), 0);
    Profile profile;
    profile.Level = 30;
    profile.Gold = 10'000'000;
    // The tenth boss cures, limits the fight and freezes: three countdowns side by side.
    profile.BossIndex = 9;
    Boot(profile);
    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    Step(1);
    MonoBoss* boss = Field()->gameObject()->GetComponentInChildren<MonoBoss>();
    ASSERT_NE(boss, nullptr);

    // Canvas pixels per world unit, as the camera maps the field onto the 1080 × 1920 canvas.
    const Camera& camera = Camera::Main();
    // The screen distance between world heights 0 and 1. The absolute value makes it independent
    // of which way screen y runs.
    const float scale =
        std::fabs(camera.WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y - camera.WorldToScreenPoint({}).y);
    struct Box {
        float left, right, bottom, top;
    };
    std::vector<Box> boxes;
    for (const TextMesh* timer : boss->AbilityTimer) {
        if (!timer->gameObject()->ActiveInHierarchy() || timer->Text().empty()) {
            continue;
        }
        // Font sizes are in world units, so they are scaled to the pixel size the font is opened
        // at: 0.4 at 100 pixels per unit would open at 40.
        const int pixels = static_cast<int>(std::lround(timer->FontSize() * scale));
        TTF_Font* font = TTF_OpenFontIndex(TextCache::FONT_PATH, pixels, 0);
        ASSERT_NE(font, nullptr);
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(font, timer->Text().c_str(), &width, &height);
        TTF_CloseFont(font);
        const Vector2 at = timer->gameObject()->Position().XY();
        // Dividing by the scale turns the measured pixels back into world units. The halves are
        // laid out around the timer's position, which is taken as the centre of its text.
        const float halfWidth = static_cast<float>(width) / scale / 2;
        const float halfHeight = static_cast<float>(height) / scale / 2;
        boxes.push_back({at.x - halfWidth, at.x + halfWidth, at.y - halfHeight, at.y + halfHeight});
    }
    // All three countdowns must be showing, or the overlap check would pass with too few pairs to
    // compare.
    ASSERT_EQ(boxes.size(), 3u);
    // Side by side they need a clear gap (half a line) between them, or they read as one string.
    const float space = boss->AbilityTimer[0]->FontSize() * 0.5f;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // One clear side is enough. Sideways the gap must be at least space, while above and
            // below the boxes may touch. With a font size of 0.4 the space is 0.2, so a box ending
            // at 1.0 is clear of one starting at 1.3 but not of one starting at 1.1.
            const bool apart = boxes[i].right + space <= boxes[j].left ||
                               boxes[j].right + space <= boxes[i].left || boxes[i].top <= boxes[j].bottom ||
                               boxes[j].top <= boxes[i].bottom;
            EXPECT_TRUE(apart) << "countdowns " << i << " and " << j << " overlap";
        }
    }
    TTF_Quit();
}

// At size 40 a Latin letter counts 0.6 of the size, or 24, and a wide character the full 40. So
// "ab" gives 48, two wide characters 80, and one of each 64. Characters are counted and not bytes,
// since each wide one here takes three bytes in UTF-8.
TEST(FloatingTipWidthTest, WideScriptsCountAWholeLineHeightAndLatinALittleOverHalf) {
    EXPECT_FLOAT_EQ(FloatingTipsCtrl::ApproximateWidth("", 40.0f), 0.0f);
    EXPECT_FLOAT_EQ(FloatingTipsCtrl::ApproximateWidth("ab", 40.0f), 48.0f);
    EXPECT_FLOAT_EQ(FloatingTipsCtrl::ApproximateWidth("金币", 40.0f), 80.0f);
    EXPECT_FLOAT_EQ(FloatingTipsCtrl::ApproximateWidth("a金", 40.0f), 64.0f);
}

}  // namespace
