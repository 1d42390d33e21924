/*
 * Drives the ball shop by clicks and taps and compares what a player sees with the live profile,
 * the saved data and the balls on the field. A test usually prepares a Profile, passes it to Boot,
 * acts on a row found by its widget path, and moves time with Step in fixed ticks. The live state
 * is shared through GameData::TheProfile(), so a change made after Boot goes there and not to the
 * local Profile. Save counts are read, and sounds stopped, just before an action, so that later
 * checks see only what the action caused.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/MonoBall.h"
#include "core/BallTableData.h"
#include "core/CC.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataSheet.h"
#include "integration/ui/pages/PagesFixture.h"
#include "ui/LauncherItemCtrl.h"
#include "ui/LauncherPage.h"
#include "util/GameHelper.h"

namespace {

// Serves both as a starting mask and as an exact expected value: a purchase that set one more bit
// would break the equality in the last-kind test.
constexpr int32_t ALL_BALLS = FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Ball3 |
                              FeatureMask::Ball4 | FeatureMask::Ball5 | FeatureMask::Ball6;

class BallShopTest : public PagesFixture {
  protected:
    // Rows are named by ball entry, so 1003 gives the shop prefix followed by "Item1003". Tests
    // append a child such as "/Buy" to reach a widget inside the row.
    static std::string Row(int32_t entry) { return std::string(SHOP) + "Item" + std::to_string(entry); }

    // Sets only the unlock mask and the coins; everything else keeps the Profile defaults. A test
    // that needs owned balls or powers must fill Launchers itself before it calls Boot.
    static Profile WithBalls(int32_t features, int64_t coins) {
        Profile profile;
        profile.Features = features;
        profile.Coin = coins;
        return profile;
    }

    // Counts the balls present in the world and not the number stored in the profile. Checking it
    // beside LauncherOf(entry).Count shows that a purchase or removal reached both.
    static int32_t FieldBalls(int32_t entry) {
        int32_t count = 0;
        for (const MonoBall* ball : Field()->Balls()) {
            count += ball->Entry() == entry ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BallShopTest, ANewPlayerSeesSixLockedRowsAndThePulsingFingerUntilTheThirdBrickBreaks) {
    Boot();
    for (int32_t entry = 1001; entry <= 1006; ++entry) {
        // A locked kind keeps its row and its detail button; only buying and removing are hidden.
        EXPECT_TRUE(Shown(Row(entry))) << entry;
        EXPECT_FALSE(Shown(Row(entry) + "/Buy")) << entry;
        EXPECT_FALSE(Shown(Row(entry) + "/Remove")) << entry;
        EXPECT_TRUE(Shown(Row(entry) + "/Detail")) << entry;
        EXPECT_EQ(TextAt(Row(entry) + "/Count"), "0x");
        // The second argument is the number already owned, so 0 asks for the price of the first
        // ball.
        EXPECT_EQ(TextAt(Row(entry) + "/Price"), GameHelper::ShortNumber(World::BallCost(entry, 0)));
        EXPECT_EQ(TextAt(Row(entry) + "/Remove/Label"), LocalText::DELETE());
    }
    // The rows stack top down in kind order.
    EXPECT_GT(Widget<RectTransform>(Row(1001))->CanvasRect().y,
              Widget<RectTransform>(Row(1002))->CanvasRect().y);

    const std::string finger = "Canvas/Battle/Pages/Shop/HintFinger";
    ASSERT_TRUE(Shown(finger));
    // Thirty ticks are a little under half of the 64-tick repetition that the ding test measures,
    // which is enough for the growing finger to pass 1.05.
    Step(30);
    EXPECT_GT(Find(finger)->LocalScale().x, 1.05f);

    MonoWorld* field = Field();
    const int64_t saves = GameHelper::SaveCount();
    for (int32_t brick = 0; brick < 3; ++brick) {
        // Runs before the tap, so it sees the state after 0, 1 and 2 broken bricks. An unlock that
        // came one brick early would fail at brick 2.
        EXPECT_FALSE(GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball1)) << brick;
        const int32_t before = field->BrickCount();
        // The first brick is looked up again on each pass, because a broken brick leaves the list.
        // The exact drop by one, asserted next, stops the test when a tap misses or breaks a
        // second brick.
        Tap(field->Bricks()[0]->gameObject()->Position().XY());
        ASSERT_EQ(field->BrickCount(), before - 1) << "the tap missed brick " << brick;
    }
    EXPECT_TRUE(GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball1));
    EXPECT_TRUE(Shown(Row(1001) + "/Buy"));
    EXPECT_TRUE(Shown(Row(1001) + "/Remove"));
    EXPECT_FALSE(Shown(Row(1002) + "/Buy"));
    EXPECT_NE(Find(Row(1001) + "/FeaturePrompt"), nullptr);
    EXPECT_FALSE(Shown(finger));
    EXPECT_GT(GameHelper::SaveCount(), saves);
    // Compares the whole saved mask, so the save must hold the first kind and no other feature.
    EXPECT_EQ(Saved()["Features"].get<int32_t>(), FeatureMask::Ball1);
}

TEST_F(BallShopTest, TheFingerPointsAtAStandingBrickAndMovesOnWhenItBreaks) {
    Boot();
    MonoWorld* field = Field();
    // Taken once and used through both taps: the finger has to stay the same object and move,
    // since a replaced one would leave this pointer stale.
    auto* finger = Widget<RectTransform>("Canvas/Battle/Pages/Shop/HintFinger");
    ASSERT_NE(finger, nullptr);
    // The brick under the fingertip, or null.
    auto pointedAt = [&]() -> MonoBrick* {
        const Vector3 tip = finger->Position();
        for (MonoBrick* brick : field->Bricks()) {
            const Vector3 at = brick->gameObject()->Position();
            // Both offsets must be less than half a brick, so a tip exactly on an edge belongs to
            // no brick and two neighbours cannot both match.
            if (std::fabs(tip.x - at.x) < MonoWorld::BRICK_W / 2 &&
                std::fabs(tip.y - at.y) < MonoWorld::BRICK_H / 2) {
                return brick;
            }
        }
        return nullptr;
    };
    // Stops at two taps because the third broken brick unlocks the first kind and hides the
    // finger.
    for (int32_t tap = 0; tap < 2; ++tap) {
        MonoBrick* brick = pointedAt();
        ASSERT_NE(brick, nullptr) << "tap " << tap << ": the finger points at no brick";
        const int32_t before = field->BrickCount();
        Tap(brick->gameObject()->Position().XY());
        ASSERT_EQ(field->BrickCount(), before - 1);
        // Gives the finger one tick to choose its next brick before the next lookup.
        Step(1);
    }
    EXPECT_NE(pointedAt(), nullptr) << "after two taps the finger points at an empty cell";
}

TEST_F(BallShopTest, TheFingerGrowsForOnePointTwoEightSecondsThenStartsOverWithADing) {
    Boot();
    const GameObject* finger = Find("Canvas/Battle/Pages/Shop/HintFinger");
    ASSERT_NE(finger, nullptr);
    // A new player has no ball on the field, so every "Ding" is the finger's.
    std::vector<int32_t> dings;
    // The sound stays audible for more than the tick it starts on, so only the change from silent
    // to ringing counts as a new ding.
    bool ringing = false;
    float largest = 0.0f;
    // Dings 64 ticks apart fit three times into 200 ticks when the first falls between tick 9 and
    // tick 72. A first ding at tick 64, for example, gives 64, 128 and 192.
    for (int32_t tick = 1; tick <= 200; ++tick) {
        Step(1);
        const bool now = Playing("Ding");
        if (now && !ringing) {
            dings.push_back(tick);
            EXPECT_LT(finger->LocalScale().x, 1.05f) << "the repetition at tick " << tick << " starts over";
        }
        ringing = now;
        largest = std::max(largest, finger->LocalScale().x);
    }
    ASSERT_EQ(dings.size(), 3u);
    // At 50 ticks a second, 1.28 seconds are 1.28 x 50 = 64 ticks.
    EXPECT_EQ(dings[1] - dings[0], 64);
    EXPECT_EQ(dings[2] - dings[1], 64);
    // The scale is sampled once a tick, after the step, so the full size must be reached on a tick
    // and not only between two of them.
    EXPECT_FLOAT_EQ(largest, LauncherPage::FINGER_SCALE);
}

TEST_F(BallShopTest, ThePlayerWhoUnlockedAKindSeesNoFinger) {
    // With no coins the buy button is still shown: its visibility follows the unlock and not
    // whether the player can pay.
    Boot(WithBalls(FeatureMask::Ball1, 0));
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Shop/HintFinger"));
    EXPECT_TRUE(Shown(Row(1001) + "/Buy"));
    EXPECT_FALSE(Shown(Row(1002) + "/Buy"));
}

TEST_F(BallShopTest, TheFirstBallOfAKindUnlocksTheNextKindOnce) {
    // The large balance keeps the price from refusing a purchase, so the unlock alone is under
    // test.
    Boot(WithBalls(FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Ball3, 100'000'000));
    ASSERT_FALSE(Shown(Row(1004) + "/Buy"));

    const int64_t saves = GameHelper::SaveCount();
    Click(Row(1003) + "/Buy");
    EXPECT_EQ(LauncherOf(1003).Count, 1);
    EXPECT_TRUE(GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball4));
    EXPECT_TRUE(Shown(Row(1004) + "/Buy"));
    EXPECT_TRUE(Shown(Row(1004) + "/Remove"));
    EXPECT_NE(Find(Row(1004) + "/FeaturePrompt"), nullptr);
    EXPECT_EQ(Saved()["Features"].get<int32_t>() & FeatureMask::Ball4, FeatureMask::Ball4);
    // One click must save at least twice. The lower bound leaves room for further saves without
    // failing.
    EXPECT_GE(GameHelper::SaveCount() - saves, 2);

    Step(60);
    // The first prompt has to be gone here, otherwise the null check after the second purchase
    // could not tell an old prompt from a new one.
    ASSERT_EQ(Find(Row(1004) + "/FeaturePrompt"), nullptr);
    Click(Row(1003) + "/Buy");
    EXPECT_EQ(LauncherOf(1003).Count, 2);
    // Exact equality shows that the second ball of kind 1003 did not go on to unlock the fifth
    // kind.
    EXPECT_EQ(GameData::TheProfile().Features,
              FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Ball3 | FeatureMask::Ball4);
    EXPECT_EQ(Find(Row(1004) + "/FeaturePrompt"), nullptr);
    EXPECT_FALSE(Shown(Row(1005) + "/Buy"));
}

TEST_F(BallShopTest, TheLastKindUnlocksNothingBeyondTheBalls) {
    Boot(WithBalls(ALL_BALLS, 100'000'000));
    Click(Row(1006) + "/Buy");
    EXPECT_EQ(LauncherOf(1006).Count, 1);
    // There is no seventh kind to open, so the mask must come back unchanged. A plain "unlock the
    // next bit" step would show up here as an extra feature.
    EXPECT_EQ(GameData::TheProfile().Features, ALL_BALLS);
    EXPECT_FALSE(Shown("Canvas/Battle/Chart"));
}

TEST_F(BallShopTest, CoinsEqualToThePriceBuyABallThatTheFieldReceives) {
    const int64_t price = World::BallCost(1001, 0);
    // The boundary case: the balance equals the price, so the purchase must go through and leave
    // exactly 0. A check that wanted more coins than the price would refuse it.
    Boot(WithBalls(FeatureMask::Ball1, price));
    ASSERT_EQ(FieldBalls(1001), 0);
    AudioManager::Instance().StopAllSound();

    Click(Row(1001) + "/Buy");
    EXPECT_EQ(GameData::TheProfile().Coin, 0);
    EXPECT_EQ(LauncherOf(1001).Count, 1);
    EXPECT_EQ(FieldBalls(1001), 1);
    EXPECT_EQ(Saved()["Coin"].get<int64_t>(), 0);
    EXPECT_TRUE(Playing("UI_Click"));
    EXPECT_EQ(TextAt(Row(1001) + "/Count"), "1x");
    // Owning one ball moves the row on to the price of the second, BallCost(1001, 1).
    EXPECT_EQ(TextAt(Row(1001) + "/Price"), GameHelper::ShortNumber(World::BallCost(1001, 1)));
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"), "1 / " + std::to_string(World::BallMaxCount()));
    EXPECT_TRUE(Tips().empty());
}

/// A purchase that is refused: how many balls the player has and how many coins.
struct RefusalCase {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold no
    // spaces.
    const char* name;
    // True starts the player with as many balls as the talent allows at level 0; false starts with
    // none.
    bool full;
    int64_t coins;
    // Held as a function and called inside the test, so the text is fetched after Boot and not
    // while the cases are being registered.
    std::string (*tip)();
};

class ShopRefusalTest : public BallShopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ShopRefusalTest, ARefusedPurchaseShowsItsTipPlaysTheErrorAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Profile profile = WithBalls(FeatureMask::Ball1, c.coins);
    profile.Launchers.at(1001).Count = c.full ? World::TalentParam(World::TALENT_BALLS, 0) : 0;
    Boot(profile);
    // Read back after Boot, so the final comparison starts from the count the running game holds.
    const int32_t count = LauncherOf(1001).Count;
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();

    Click(Row(1001) + "/Buy");
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], c.tip());
    EXPECT_TRUE(Playing("UI_Error"));
    EXPECT_EQ(LauncherOf(1001).Count, count);
    EXPECT_EQ(GameData::TheProfile().Coin, c.coins);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    // The tip rises and goes within a second.
    Step(50);
    EXPECT_TRUE(Tips().empty());
}

// The first case breaks both rules, full and without coins, and so fixes their order: the limit
// tip must win. The 99 coins are a plain number, so that case is one coin short only while the
// first ball costs 100.
INSTANTIATE_TEST_SUITE_P(
    BallShop, ShopRefusalTest,
    ::testing::Values(RefusalCase{"LimitBeforePrice", true, 0, LocalText::NUMBER_LIMIT_TIPS},
                      RefusalCase{"LimitWithCoins", true, 1'000'000'000'000, LocalText::NUMBER_LIMIT_TIPS},
                      RefusalCase{"OneCoinShort", false, 99, LocalText::NEED_MORE_COIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallShopTest, RemovingABallAsksFirstThenLowersCountAndPriceAndGivesNothingBack) {
    Profile profile = WithBalls(FeatureMask::Ball1, 500);
    profile.Launchers.at(1001).Count = 3;
    Boot(profile);
    ASSERT_EQ(FieldBalls(1001), 3);
    ASSERT_EQ(TextAt(Row(1001) + "/Price"), GameHelper::ShortNumber(World::BallCost(1001, 3)));
    const std::string popup = "Canvas/PopupRoot/StandardPopup";
    // Coins change during a removal only by what the balls earn meanwhile.
    auto removeOne = [&] {
        // The balls keep hitting bricks while the popup is open, so the balance may rise. If
        // DamageCoin grows by 30 in that time, the coins must grow by 30 as well; any refund would
        // make the two differ.
        const int64_t coins = GameData::TheProfile().Coin;
        const int64_t earned = GameData::DamageCoin();
        Click(Row(1001) + "/Remove");
        Step(20);
        Click(popup + "/Confirm");
        Step(1);
        EXPECT_EQ(GameData::TheProfile().Coin - coins, GameData::DamageCoin() - earned);
    };

    // The press only asks; closing the question changes nothing.
    Click(Row(1001) + "/Remove");
    Step(20);
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(TextAt(popup + "/Title"), "Remove a ball");
    EXPECT_NE(TextAt(popup + "/Content").find("not given back"), std::string::npos)
        << TextAt(popup + "/Content");
    EXPECT_EQ(LauncherOf(1001).Count, 3);
    Click(popup + "/Close");
    Step(1);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(LauncherOf(1001).Count, 3);

    removeOne();
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(LauncherOf(1001).Count, 2);
    EXPECT_EQ(FieldBalls(1001), 2);
    EXPECT_EQ(TextAt(Row(1001) + "/Count"), "2x");
    EXPECT_EQ(TextAt(Row(1001) + "/Price"), GameHelper::ShortNumber(World::BallCost(1001, 2)));
    EXPECT_EQ(Saved()["Launchers"]["1001"]["Count"].get<int32_t>(), 2);

    // Two more removals take the count from 2 to 0, the state in which the button has to do
    // nothing.
    removeOne();
    removeOne();
    ASSERT_EQ(LauncherOf(1001).Count, 0);
    // With none left the press neither asks nor sounds nor saves.
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();
    Click(Row(1001) + "/Remove");
    Step(1);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(LauncherOf(1001).Count, 0);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    // Demands complete silence, which also rules out an error sound. No ball is left on the field
    // to make a noise of its own.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BallShopTest, RemoveIsSmallerThanBuyAndSetApartFromIt) {
    Boot(WithBalls(FeatureMask::Ball1, 500));
    const Rect buy = Widget<RectTransform>(Row(1001) + "/Buy")->CanvasRect();
    const Rect remove = Widget<RectTransform>(Row(1001) + "/Remove")->CanvasRect();
    // Compares areas, so the button may keep one side as long as Buy's if the other is short
    // enough.
    EXPECT_LT(remove.width * remove.height, buy.width * buy.height * 0.6f);
    // A fingertip is about 40 canvas units wide at the default window.
    EXPECT_GE(remove.x - (buy.x + buy.width), 40.0f);
}

TEST_F(BallShopTest, ABallOfOneKindRefreshesOnlyThatKindsRow) {
    Boot(WithBalls(ALL_BALLS, 0));
    // Both counts are written without telling the page. Row 1001 must therefore still read "0x"
    // after the message for 1002; a handler that refreshed every row would show "5x".
    LauncherOf(1001).Count = 5;
    LauncherOf(1002).Count = 1;
    NotificationCenter::Instance().Post(NotificationName::NotifyCreateBall, LauncherOf(1002));
    EXPECT_EQ(TextAt(Row(1002) + "/Count"), "1x");
    EXPECT_EQ(TextAt(Row(1001) + "/Count"), "0x");
}

TEST_F(BallShopTest, TheBarShowsHowMuchOfThePriceIsHeld) {
    const int64_t price = World::BallCost(1001, 0);
    Boot(WithBalls(FeatureMask::Ball1, price / 4));
    auto* fill = Widget<Image>(Row(1001) + "/Bar/Fill");
    // The expected share repeats the integer division used for the coins. A price of 101 would
    // give 25 coins and 25/101, not exactly a quarter.
    EXPECT_FLOAT_EQ(fill->FillAmount(), static_cast<float>(price / 4) / static_cast<float>(price));
    EXPECT_EQ(fill->Color(), CC::COST_LACK);
    // Changed directly with no notification, so the bar has to pick up the new balance by itself
    // within one tick.
    GameData::TheProfile().Coin = price;
    Step(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->Color(), CC::COST_FULL);
}

TEST_F(BallShopTest, TheDetailPopupDescribesTheKindWithItsTalentsAndCloses) {
    Profile profile = WithBalls(FeatureMask::Ball1, 0);
    // Kind 1002 is not unlocked in this profile, yet its details must open and show the stored
    // count and power.
    profile.Launchers.at(1002).Count = 4;
    profile.Launchers.at(1002).Power = 3;
    profile.SetTalentLevel(World::TALENT_POWER, 2);
    Boot(profile);

    Click(Row(1002) + "/Detail");
    const std::string popup = "Canvas/PopupRoot/BallDetailPopup";
    ASSERT_TRUE(Shown(popup));
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, 1002);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(popup + "/Name"), row->Name());
    EXPECT_NE(TextAt(popup + "/Desc").find("25"), std::string::npos) << TextAt(popup + "/Desc");
    // A leftover "{0}" would mean that the description was shown without its value filled in.
    EXPECT_EQ(TextAt(popup + "/Desc").find("{0}"), std::string::npos);
    const int32_t power = World::BallPowerValue(1002, 3);
    const int32_t p = World::TalentParam(World::TALENT_POWER, 2);
    // The product comes first and its factors follow: a ball power of 4 and a talent factor of 3
    // would read "Power 12 (4 x 3)".
    EXPECT_EQ(TextAt(popup + "/Power"), "Power " + std::to_string(power * p) + " (" + std::to_string(power) +
                                            " x " + std::to_string(p) + ")");
    EXPECT_EQ(TextAt(popup + "/Number"), "Owned: 4");
    EXPECT_EQ(Widget<Image>(popup + "/Photo")->Sprite(), SpriteSheet::GetSprite("AllSheet.png", row->Icon()));
    Step(20);
    EXPECT_EQ(TextAt(popup + "/Close/Label"), LocalText::CLOSE());

    AudioManager::Instance().StopAllSound();
    Click(popup + "/Close");
    EXPECT_TRUE(Playing("UI_Click"));
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
}

TEST_F(BallShopTest, ATapOutsideTheDetailPopupClosesItWithoutASound) {
    Boot();
    Click(Row(1001) + "/Detail");
    Step(20);
    ASSERT_TRUE(Shown("Canvas/PopupRoot/BallDetailPopup"));
    AudioManager::Instance().StopAllSound();
    // Pressed at raw screen coordinates because there is no widget to aim at. The frame between
    // press and release lets the game see the finger down.
    Input::PressFinger({20.0f, 300.0f});
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    Release();
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
