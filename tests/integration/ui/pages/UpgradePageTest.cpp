/*
 * Drives the upgrade page by clicking through a booted game, and checks that what the rows show,
 * what a purchase changes in the profile and the save, and what the upgrade prompt offers agree. A
 * test finishes its profile first, since Open boots from it, and then finds widgets by their path.
 * Most expected prices and values are asked of World and the ball table, so they follow the game's
 * numbers. The prompt is a set of bits, one for each upgrade in reach, with a power's bit
 * INDEX_BIT places above its row's index.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/MonoBall.h"
#include "core/BallTableData.h"
#include "core/CC.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/SpriteSheet.h"
#include "core/TableDataSheet.h"
#include "integration/ui/pages/PagesFixture.h"
#include "ui/UpgradeItemCtrl.h"
#include "util/GameHelper.h"

namespace {

// The badge hangs under the tab button and not under the page, so it can be checked whichever tab
// is open.
constexpr const char* BADGE = "Canvas/Battle/Tabs/Tab2/Badge";

class UpgradePageTest : public PagesFixture {
  protected:
    // The row object is there for a kind without balls too; whether the player sees it is decided
    // by its "/Inner" child, so visibility checks ask for that.
    static std::string Row(int32_t entry) {
        return std::string(UPGRADE) + "Balls/Item" + std::to_string(entry);
    }
    static std::string ClickRow() { return std::string(UPGRADE) + "Extra/Click"; }
    static std::string LaserRow() { return std::string(UPGRADE) + "Extra/Laser"; }

    // The entry must be in the ball sheet, because the row found is dereferenced at once.
    static const BallTableData& BallRow(int32_t entry) {
        return *TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    }

    /// A player at level 2 with the upgrade tab, count balls of kind 1001 and coins.
    static Profile Player(int32_t count, int64_t coins) {
        Profile profile;
        profile.Level = 2;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade;
        profile.Coin = coins;
        // Relies on a new Profile already holding a launcher for 1001: at() looks a kind up and
        // does not add it.
        profile.Launchers.at(1001).Count = count;
        return profile;
    }

    /// Boots and opens the upgrade page.
    void Open(const Profile& profile) {
        // Later edits to the argument don't belong here: once booted, tests change the running
        // game through GameData::TheProfile() or LauncherOf().
        Boot(profile);
        Click("Canvas/Battle/Tabs/Tab2");
        // The rows and the prompt bits catch up on a tick, so one has to pass before a test reads
        // them.
        Step(1);
    }
};

TEST_F(UpgradePageTest, EveryKindHasARowInKindOrderShownOnlyWhileItHasBalls) {
    Profile profile = Player(2, 0);
    // With the balls Player gives 1001, this leaves a gap at 1002 and 1003, so a page that merely
    // showed the first two rows would fail.
    profile.Launchers.at(1004).Count = 1;
    Open(profile);
    for (int32_t entry = 1001; entry <= 1006; ++entry) {
        ASSERT_NE(Find(Row(entry)), nullptr) << entry;
        const bool owned = entry == 1001 || entry == 1004;
        EXPECT_EQ(Shown(Row(entry) + "/Inner"), owned) << entry;
        // The icon is checked on hidden rows as well: it is set whether or not the kind has balls.
        EXPECT_EQ(Widget<Image>(Row(entry) + "/Inner/Icon")->Sprite(),
                  SpriteSheet::GetSprite("AllSheet.png", BallRow(entry).Icon()));
    }
    // Two columns, top down.
    const Rect first = Widget<RectTransform>(Row(1001))->CanvasRect();
    const Rect second = Widget<RectTransform>(Row(1002))->CanvasRect();
    const Rect third = Widget<RectTransform>(Row(1003))->CanvasRect();
    // 1001 and 1002 share a line and 1003 starts the next one. Canvas y grows upwards, so the
    // lower line has the smaller y.
    EXPECT_FLOAT_EQ(first.y, second.y);
    EXPECT_LT(first.x, second.x);
    EXPECT_LT(third.y, first.y);

    // A row catches up while shown: a kind whose last ball went hides its body.
    LauncherOf(1004).Count = 0;
    Step(1);
    EXPECT_FALSE(Shown(Row(1004) + "/Inner"));
}

TEST_F(UpgradePageTest, ARowShowsItsValuesAndPricesAndBuyingAPowerReachesTheBalls) {
    // Costs and values are asked for by the level being bought: a new launcher has power 1, so its
    // next price is that of level 2. Holding exactly this much must leave 0 coins.
    const int64_t price = World::BallPowerCost(1001, 2);
    Open(Player(2, price));
    const std::string power = Row(1001) + "/Inner/Power";
    EXPECT_EQ(TextAt(power + "/Label"), LocalText::POWER() + "\n" +
                                            std::to_string(World::BallPowerValue(1001, 1)) + " >> " +
                                            std::to_string(World::BallPowerValue(1001, 2)));
    EXPECT_EQ(TextAt(power + "/Cost"), GameHelper::ShortNumber(price));
    const std::string prime = Row(1001) + "/Inner/Prime";
    EXPECT_EQ(TextAt(prime + "/Label"), BallRow(1001).PrimeName() + "\n" +
                                            std::to_string(World::BallPrimeValue(1001, 1)) + " >> " +
                                            std::to_string(World::BallPrimeValue(1001, 2)));
    EXPECT_EQ(TextAt(prime + "/Cost"), GameHelper::ShortNumber(World::BallPrimeCost(1001, 2)));

    // Opening the page clicked a tab; silencing what that started ties the UI_Click below to the
    // purchase.
    AudioManager::Instance().StopAllSound();
    Click(power);
    EXPECT_EQ(LauncherOf(1001).Power, 2);
    EXPECT_EQ(GameData::TheProfile().Coin, 0);
    EXPECT_EQ(Saved()["Launchers"]["1001"]["Power"].get<int32_t>(), 2);
    EXPECT_TRUE(Playing("UI_Click"));
    // Balls already on the field must take the new power, not just those launched later.
    for (const MonoBall* ball : Field()->Balls()) {
        EXPECT_EQ(ball->Power(), World::BallPower(1001));
    }
    Step(1);
    EXPECT_EQ(TextAt(power + "/Cost"), GameHelper::ShortNumber(World::BallPowerCost(1001, 3)));
}

TEST_F(UpgradePageTest, APrimeAtItsMaximumShowsItsValueAlonePricedAtNothingWithAFullBar) {
    // Far more coins than needed, so a missing prime offer can only come from the level cap.
    Profile profile = Player(1, 1'000'000'000'000);
    const int32_t max = BallRow(1001).PrimeMaxLevel();
    profile.Launchers.at(1001).Prime = max;
    Open(profile);
    const std::string prime = Row(1001) + "/Inner/Prime";
    EXPECT_EQ(TextAt(prime + "/Label"),
              BallRow(1001).PrimeName() + "\n" + std::to_string(World::BallPrimeValue(1001, max)));
    EXPECT_EQ(TextAt(prime + "/Cost"), "- - -");
    auto* fill = Widget<Image>(prime + "/Bar/Fill");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->Color(), CC::COST_FULL);
    // Kind 1001 has index 0: bit 0 is its prime, bit INDEX_BIT its power. The power is still
    // offered, which shows that the coins did count.
    EXPECT_EQ(GameData::UpgradePrompt() & 1, 0);
    EXPECT_NE(GameData::UpgradePrompt() & (1 << UpgradeItemCtrl::INDEX_BIT), 0);

    // A click at the maximum must do nothing at all, so coins and the save count are noted first.
    // Unlike a purchase that is too dear, it gives no sound and no tip.
    const int64_t coins = GameData::TheProfile().Coin;
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();
    Click(prime);
    EXPECT_EQ(LauncherOf(1001).Prime, max);
    EXPECT_EQ(GameData::TheProfile().Coin, coins);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(UpgradePageTest, TheTapRowAtLevelOneCostsTwentyAndTakesExactlyThat) {
    // The price is pinned here because the coins and the label below are written as plain numbers.
    ASSERT_EQ(World::ClickPowerCost(2), 20);
    Open(Player(0, 20));
    const std::string power = ClickRow() + "/Inner/Power";
    ASSERT_TRUE(Shown(power));
    EXPECT_EQ(TextAt(power + "/Label"), LocalText::CLICK_POWER() + "\n1 >> 2");
    EXPECT_EQ(TextAt(power + "/Cost"), "20");
    Click(power);
    EXPECT_EQ(GameData::TheProfile().ClickLevel, 2);
    EXPECT_EQ(GameData::TheProfile().Coin, 0);
    EXPECT_EQ(Saved()["ClickLevel"].get<int32_t>(), 2);
}

TEST_F(UpgradePageTest, TheLaserRowStaysHiddenWithoutTheLaserTalent) {
    Open(Player(0, 1'000'000'000'000));
    // The row object itself stays active; only its body hides.
    EXPECT_TRUE(Shown(LaserRow()));
    EXPECT_FALSE(Shown(LaserRow() + "/Inner"));
    EXPECT_EQ(GameData::UpgradePrompt() & (1 << (UpgradeItemCtrl::LASER_INDEX + UpgradeItemCtrl::INDEX_BIT)),
              0);
}

TEST_F(UpgradePageTest, TheLaserTalentShowsTheLaserRowWhichUpgradesTheLasers) {
    Profile profile = Player(0, World::LaserPowerCost(2));
    profile.SetTalentLevel(World::TALENT_LASER, 1);
    Open(profile);
    ASSERT_EQ(Field()->LaserCount(), 1);
    const std::string power = LaserRow() + "/Inner/Power";
    ASSERT_TRUE(Shown(power));
    EXPECT_EQ(TextAt(power + "/Label"), LocalText::LASER_POWER() + "\n1 >> 2");
    // Read before the click, as the purchase spends all the coins.
    EXPECT_NE(GameData::UpgradePrompt() & (1 << (UpgradeItemCtrl::LASER_INDEX + UpgradeItemCtrl::INDEX_BIT)),
              0);
    Click(power);
    EXPECT_EQ(GameData::TheProfile().LaserLevel, 2);
    EXPECT_EQ(GameData::TheProfile().Coin, 0);
    EXPECT_EQ(Saved()["LaserLevel"].get<int32_t>(), 2);
}

TEST_F(UpgradePageTest, AnUpgradeNotHeldIsRefusedWithATip) {
    // One coin short of the price, the closest a refusal can get to a purchase.
    Open(Player(1, World::BallPrimeCost(1001, 2) - 1));
    AudioManager::Instance().StopAllSound();
    Click(Row(1001) + "/Inner/Prime");
    EXPECT_EQ(LauncherOf(1001).Prime, 1);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], LocalText::NEED_MORE_COIN());
    EXPECT_TRUE(Playing("UI_Error"));
}

TEST_F(UpgradePageTest, CoinsForExactlyOneUpgradeSetOneBitAndTheBadgeSaysWhatIsNewSinceThePageWasSeen) {
    // Kind 1001 with a ball: its prime and power, and the tap power, are on offer.
    const std::vector<std::pair<int64_t, int32_t>> offers = {
        {World::BallPrimeCost(1001, 2), 0},
        {World::BallPowerCost(1001, 2), UpgradeItemCtrl::INDEX_BIT},
        {World::ClickPowerCost(2), UpgradeItemCtrl::CLICK_INDEX + UpgradeItemCtrl::INDEX_BIT},
    };
    // Pairs compare by price first, then by bit number, so this is the cheapest offer together
    // with its bit.
    const auto cheapest = *std::min_element(offers.begin(), offers.end());
    for (const auto& offer : offers) {
        // If two offers shared the lowest price, these coins would reach both and set two bits,
        // and the exact comparison below could not hold.
        ASSERT_TRUE(offer == cheapest || offer.first > cheapest.first) << "two offers share the lowest price";
    }
    Open(Player(1, cheapest.first));
    EXPECT_EQ(GameData::UpgradePrompt(), 1 << cheapest.second);
    // The page is open: what it offers is seen, the badge has nothing to say.
    EXPECT_FALSE(Shown(BADGE));
    Click("Canvas/Battle/Tabs/Tab1");
    Step(1);
    EXPECT_FALSE(Shown(BADGE));

    // The bits follow the coins on the next tick, also with the shop shown; an upgrade that
    // comes back in reach is news again until the page is looked at.
    GameData::TheProfile().Coin = cheapest.first - 1;
    Step(1);
    EXPECT_EQ(GameData::UpgradePrompt(), 0);
    EXPECT_FALSE(Shown(BADGE));
    GameData::TheProfile().Coin = cheapest.first;
    Step(1);
    EXPECT_EQ(GameData::UpgradePrompt(), 1 << cheapest.second);
    EXPECT_TRUE(Shown(BADGE));
    // Opening the page is enough to mark the offer as seen: no tick passes before the shop is
    // shown again.
    Click("Canvas/Battle/Tabs/Tab2");
    Click("Canvas/Battle/Tabs/Tab1");
    Step(1);
    EXPECT_FALSE(Shown(BADGE));
}

TEST_F(UpgradePageTest, AKindWithoutBallsKeepsItsBitsClearWhateverTheCoins) {
    Open(Player(0, 1'000'000'000'000));
    const int32_t kindBits = 1 | (1 << UpgradeItemCtrl::INDEX_BIT);
    EXPECT_EQ(GameData::UpgradePrompt() & kindBits, 0);
    // The tap power is offered with the same coins, so the clear bits above come from having no
    // balls.
    EXPECT_NE(GameData::UpgradePrompt() & (1 << (UpgradeItemCtrl::CLICK_INDEX + UpgradeItemCtrl::INDEX_BIT)),
              0);
}

}  // namespace
