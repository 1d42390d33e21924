/*
 * Checks buying in bulk from both ends. The page tests boot a profile with known coins, pick an
 * amount on the selector, tap a buy button, and then compare labels, coins, balls on the field,
 * sounds, tips and the stored save with sums worked out from the same price functions. The quote
 * tests call BulkBuyCtrl::Quote directly with simple prices, so the counting is tested without a
 * page. In the page tests Boot must come first, and the amount must be chosen before the purchase,
 * because it decides how long the run is.
 */
#include <cstdint>
#include <functional>
#include <string>

#include "battle/MonoBall.h"
#include "core/BallTableData.h"
#include "core/CC.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/TableDataSheet.h"
#include "integration/ui/pages/PagesFixture.h"
#include "ui/BulkBuyCtrl.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* BULK = "Canvas/Battle/BulkBuy/";
constexpr const char* TAP_ROW = "Canvas/Battle/Pages/Upgrade/Extra/Click/Inner/Power";

class BulkBuyTest : public PagesFixture {
  protected:
    static std::string Buy(int32_t entry) {
        return std::string(SHOP) + "Item" + std::to_string(entry) + "/Buy";
    }
    static std::string Price(int32_t entry) {
        return std::string(SHOP) + "Item" + std::to_string(entry) + "/Price";
    }

    /// The sum of the prices of count purchases from the first one on.
    static int64_t Sum(int32_t count, const std::function<int64_t(int32_t)>& price) {
        int64_t sum = 0;
        for (int32_t i = 0; i < count; ++i) {
            sum += price(i);
        }
        return sum;
    }
    // The prices of count balls of kind 1001 when from are already owned: Balls(7, 10) adds the
    // prices at counts 7 to 16.
    static int64_t Balls(int32_t from, int32_t count) {
        return Sum(count, [from](int32_t i) { return World::BallCost(1001, from + i); });
    }
    // ClickPowerCost takes the level being bought, and a new profile stands at level 1, so the run
    // starts at 2. Taps(7) pays for levels 2 to 8.
    static int64_t Taps(int32_t count) {
        return Sum(count, [](int32_t i) { return World::ClickPowerCost(2 + i); });
    }

    /// A player at level 2 with the first two kinds and the upgrade tab unlocked, so that a
    /// purchase of kind 1001 unlocks nothing and saves once.
    static Profile Player(int64_t coins) {
        Profile profile;
        profile.Level = 2;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Upgrade;
        profile.Coin = coins;
        return profile;
    }

    static int32_t FieldBalls() { return static_cast<int32_t>(Field()->Balls().size()); }

    // Picks an amount, runs one tick so that the labels follow, and silences the selector's own
    // click. A later look at Sounds() then hears only what the purchase played.
    static void Choose(const char* amount) {
        Click(std::string(BULK) + amount);
        Step(1);
        AudioManager::Instance().StopAllSound();
    }
};

TEST_F(BulkBuyTest, TenWithCoinsForSevenBuysSevenWithOneSaveAndOneSound) {
    // Seven prices plus one coin less than the eighth. The run must stop at seven, and exactly
    // BallCost(1001, 7) - 1 coins must be left.
    const int64_t coins = Balls(0, 7) + World::BallCost(1001, 7) - 1;
    Boot(Player(coins));
    Choose("Ten");
    EXPECT_EQ(TextAt(Price(1001)), GameHelper::ShortNumber(Balls(0, 10)));
    // Ten are out of reach, so the button is dimmed, and still buys what it can.
    EXPECT_EQ(Widget<Image>(Buy(1001))->Color(), CC::UNAFFORDABLE);

    // Booting may have saved already, so only the difference from this count says how often the
    // purchase saved.
    const int64_t saves = GameHelper::SaveCount();
    Click(Buy(1001));
    EXPECT_EQ(LauncherOf(1001).Count, 7);
    EXPECT_EQ(GameData::TheProfile().Coin, World::BallCost(1001, 7) - 1);
    EXPECT_EQ(FieldBalls(), 7);
    EXPECT_EQ(GameHelper::SaveCount() - saves, 1);
    EXPECT_EQ(Saved()["Launchers"]["1001"]["Count"].get<int32_t>(), 7);
    EXPECT_EQ(Saved()["Coin"].get<int64_t>(), World::BallCost(1001, 7) - 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UI_Click"});
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(TextAt(std::string(SHOP) + "Item1001/Count"), "7x");
    // The quote moves on with the count: it now prices the eighth to the seventeenth ball, though
    // the coins left do not even buy the eighth.
    EXPECT_EQ(TextAt(Price(1001)), GameHelper::ShortNumber(Balls(7, 10)));
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"), "7 / " + std::to_string(World::BallMaxCount()));
}

TEST_F(BulkBuyTest, MaxWithCoinsOfExactlyNPricesBuysNAndShowsTheirSum) {
    for (const int32_t n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        // Each n needs a fresh world. Tearing down first closes the SetUp before it, so the calls
        // stay paired with the ones the test framework makes around the whole test.
        TearDown();
        SetUp();
        Boot(Player(Balls(0, n)));
        Choose("Max");
        EXPECT_EQ(TextAt(Price(1001)), GameHelper::ShortNumber(Balls(0, n)));
        EXPECT_EQ(Widget<Image>(Buy(1001))->Color(), Colors::White);
        Click(Buy(1001));
        EXPECT_EQ(LauncherOf(1001).Count, n);
        EXPECT_EQ(GameData::TheProfile().Coin, 0);
        EXPECT_EQ(FieldBalls(), n);
    }
}

TEST_F(BulkBuyTest, TheBallLimitCapsARunAndThenRefusesIt) {
    Profile profile = Player(1'000'000'000'000);
    // The limit counts balls of all kinds together. With kind 1002 three short of it, a run of ten
    // of kind 1001 is cut to three, and its label prices only those three.
    profile.Launchers.at(1002).Count = World::BallMaxCount() - 3;
    Boot(profile);
    Choose("Ten");
    EXPECT_EQ(TextAt(Price(1001)), GameHelper::ShortNumber(Balls(0, 3)));
    Click(Buy(1001));
    EXPECT_EQ(LauncherOf(1001).Count, 3);
    EXPECT_EQ(GameData::TheProfile().BallCount(), World::BallMaxCount());

    // Read after the first run, so the refused tap is compared with what that run left over.
    const int64_t coins = GameData::TheProfile().Coin;
    Step(1);
    AudioManager::Instance().StopAllSound();
    Click(Buy(1001));
    EXPECT_EQ(LauncherOf(1001).Count, 3);
    EXPECT_EQ(GameData::TheProfile().Coin, coins);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], LocalText::NUMBER_LIMIT_TIPS());
}

TEST_F(BulkBuyTest, NothingBoughtLeavesCoinsAndSaveUntouchedAndSaysWhy) {
    for (const char* amount : {"Ten", "Max"}) {
        SCOPED_TRACE(amount);
        TearDown();
        SetUp();
        // One coin below the first tap upgrade, and by the next check also below the first ball,
        // so one sum makes both purchases fail.
        const int64_t coins = World::ClickPowerCost(2) - 1;
        ASSERT_LT(coins, World::BallCost(1001, 0));
        Boot(Player(coins));
        Choose(amount);
        // The stored text and the save count are both kept: the text shows a changed save, the
        // count also shows a save that wrote the same text again.
        const std::string saved = KeyValueStore::Instance().GetString(ArchiveKey::Profile);
        const int64_t saves = GameHelper::SaveCount();
        Click(Buy(1001));
        EXPECT_EQ(Tips(), std::vector<std::string>{LocalText::NEED_MORE_COIN()});
        Click("Canvas/Battle/Tabs/Tab2");
        Step(1);
        // The first refusal's sound is cut here, so the error sound found at the end belongs to
        // the tap row.
        AudioManager::Instance().StopAllSound();
        Click(TAP_ROW);
        EXPECT_EQ(LauncherOf(1001).Count, 0);
        EXPECT_EQ(GameData::TheProfile().ClickLevel, 1);
        EXPECT_EQ(GameData::TheProfile().Coin, coins);
        EXPECT_EQ(GameHelper::SaveCount(), saves);
        EXPECT_EQ(KeyValueStore::Instance().GetString(ArchiveKey::Profile), saved);
        // The second refusal's tip took the place of the first.
        EXPECT_EQ(Tips(), std::vector<std::string>{LocalText::NEED_MORE_COIN()});
        EXPECT_TRUE(Playing("UI_Error"));
    }
}

TEST_F(BulkBuyTest, ALabelSaysWhereTheRunShownEndsAndHowManyItBuys) {
    Boot(Player(0));
    const std::string label = std::string(TAP_ROW) + "/Label";
    Click("Canvas/Battle/Tabs/Tab2");
    Step(1);
    // The two numbers are the level now and the level after the run shown.
    EXPECT_EQ(TextAt(label), LocalText::CLICK_POWER() + "\n1 >> 2");
    Choose("Ten");
    Step(1);
    // Ten shows its whole run even without a coin: from level 1 to 1 + 10 = 11.
    EXPECT_EQ(TextAt(label), LocalText::CLICK_POWER() + " ×10\n1 >> 11");
    // Max: what the coins buy, and where that takes the power.
    GameData::TheProfile().Coin = Taps(7);
    Choose("Max");
    Step(1);
    EXPECT_EQ(TextAt(label), LocalText::CLICK_POWER() + " ×7\n1 >> 8");
    EXPECT_EQ(TextAt(std::string(TAP_ROW) + "/Cost"), GameHelper::ShortNumber(Taps(7)));
    GameData::TheProfile().Coin = 0;
    Step(1);
    // When Max can buy nothing it falls back to showing one purchase, so the label never reads as
    // a run of none.
    EXPECT_EQ(TextAt(label), LocalText::CLICK_POWER() + " ×1\n1 >> 2");

    GameData::TheProfile().Coin = Balls(0, 3);
    Click("Canvas/Battle/Tabs/Tab1");
    Step(1);
    EXPECT_EQ(TextAt(Buy(1001) + "/Label"), "Buy ×3");
    EXPECT_EQ(TextAt(Price(1001)), GameHelper::ShortNumber(Balls(0, 3)));
    Choose("One");
    Step(1);
    EXPECT_EQ(TextAt(Buy(1001) + "/Label"), "Buy");
}

TEST_F(BulkBuyTest, UpgradesBuyARunOfLevelsEachAtItsPriceUpToThePrimeMaximum) {
    Profile profile = Player(Taps(10) + Taps(4));
    // One owned ball gives the loop at the end something to check; on an empty field it would pass
    // without testing.
    profile.Launchers.at(1001).Count = 1;
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, 1001);
    ASSERT_NE(row, nullptr);
    // The boot parses the tables again, so the row is read before it.
    const int32_t top = row->PrimeMaxLevel();
    // Keeps the start level top - 2 at 1 or higher.
    ASSERT_GE(top, 3);
    profile.Launchers.at(1001).Prime = top - 2;
    Boot(profile);
    Click("Canvas/Battle/Tabs/Tab2");
    Choose("Ten");
    EXPECT_EQ(TextAt(std::string(TAP_ROW) + "/Cost"), GameHelper::ShortNumber(Taps(10)));
    const int64_t saves = GameHelper::SaveCount();
    Click(TAP_ROW);
    EXPECT_EQ(GameData::TheProfile().ClickLevel, 11);
    EXPECT_EQ(GameData::TheProfile().Coin, Taps(4));
    // Without the talent, click power is the level times the talent's value at level 0, so it has
    // to follow all ten levels at once.
    EXPECT_EQ(World::ClickPower(), 11 * World::TalentParam(World::TALENT_POWER, 0));
    EXPECT_EQ(GameHelper::SaveCount() - saves, 1);
    EXPECT_EQ(Saved()["ClickLevel"].get<int32_t>(), 11);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UI_Click"});

    // Two levels left to the prime's maximum: Max buys those two and no more.
    GameData::TheProfile().Coin = 1'000'000'000'000;
    Choose("Max");
    // BallPrimeCost takes the level reached, so starting at top - 2 the two steps cost the prices
    // of top - 1 and top.
    const int64_t two = World::BallPrimeCost(1001, top - 1) + World::BallPrimeCost(1001, top);
    EXPECT_EQ(TextAt(std::string(UPGRADE) + "Balls/Item1001/Inner/Prime/Cost"), GameHelper::ShortNumber(two));
    Click(std::string(UPGRADE) + "Balls/Item1001/Inner/Prime");
    EXPECT_EQ(LauncherOf(1001).Prime, top);
    EXPECT_EQ(GameData::TheProfile().Coin, 1'000'000'000'000 - two);
    for (const MonoBall* ball : Field()->Balls()) {
        EXPECT_EQ(ball->Prime(), World::BallPrimeValue(1001, top));
    }
}

TEST_F(BulkBuyTest, TheChoiceSurvivesSwitchingPagesAndTheSelectorShowsOnlyWithThePagesThatBuy) {
    Profile profile = Player(0);
    profile.Features |= FeatureMask::Talent;
    profile.Level = 21;
    Boot(profile);
    ASSERT_TRUE(Shown(std::string(BULK) + "One"));
    // White marks the chosen amount and dark gray the others; One is chosen after a boot.
    EXPECT_EQ(Widget<Image>(std::string(BULK) + "One")->Color(), Colors::White);
    EXPECT_EQ(TextAt(std::string(BULK) + "Ten/Label"), "×10");
    Choose("Max");
    Click("Canvas/Battle/Tabs/Tab2");
    EXPECT_TRUE(Shown(std::string(BULK) + "Max"));
    Click("Canvas/Battle/Tabs/Tab3");
    EXPECT_FALSE(Shown(std::string(BULK) + "Max"));
    Click("Canvas/Battle/Tabs/Tab1");
    // The selector was hidden on Tab3, and must come back with Max still chosen rather than reset
    // to One.
    ASSERT_TRUE(Shown(std::string(BULK) + "Max"));
    EXPECT_EQ(Page()->Bulk->Amount(), BulkAmount::Max);
    EXPECT_EQ(Widget<Image>(std::string(BULK) + "Max")->Color(), Colors::White);
    EXPECT_EQ(Widget<Image>(std::string(BULK) + "One")->Color(), CC::DARK_GRAY);
}

/// A quote for a run of purchases priced 10, 20, 30, ...
struct QuoteCase {
    const char* name;
    BulkAmount amount;
    // How many more purchases the limit allows, whatever the coins.
    int32_t room;
    int64_t coins;
    // What the coins really buy, which may be fewer than the run that is priced.
    int32_t count;
    // The price of the run shown. It is never that of an empty run: with a count of 0 it is still
    // at least the next price.
    int64_t total;
};

class BulkQuoteTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(BulkQuoteTest, AQuoteCountsWhatTheCoinsBuyAndPricesTheRunShown) {
    const QuoteCase& c = GetParam();
    const BulkQuote quote =
        BulkBuyCtrl::Quote(c.amount, c.room, c.coins, [](int32_t i) { return int64_t{10} * (i + 1); });
    EXPECT_EQ(quote.count, c.count);
    EXPECT_EQ(quote.total, c.total);
}

// With 60 coins Ten buys 10 + 20 + 30, so 3, but shows all ten prices, 10 * 55 = 550. Max shows
// only what it buys: 59 coins pay 10 + 20 = 30, and the 29 left miss the third price. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BulkBuy, BulkQuoteTest,
    ::testing::Values(QuoteCase{"OneHeld", BulkAmount::One, 1, 10, 1, 10},
                      QuoteCase{"OneShort", BulkAmount::One, 1, 9, 0, 10},
                      QuoteCase{"TenShowsTheWholeRun", BulkAmount::Ten, 100, 60, 3, 550},
                      QuoteCase{"TenCappedByRoom", BulkAmount::Ten, 4, 1000, 4, 100},
                      QuoteCase{"MaxAtExactlyThreePrices", BulkAmount::Max, 100, 60, 3, 60},
                      QuoteCase{"MaxOneCoinShortOfThree", BulkAmount::Max, 100, 59, 2, 30},
                      QuoteCase{"MaxShortOfOneShowsOne", BulkAmount::Max, 100, 5, 0, 10},
                      QuoteCase{"NoRoomShowsTheNextPrice", BulkAmount::Ten, 0, 1000, 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BulkQuoteLimitTest, MaxStopsAtItsCapWhenThePricesCostNothing) {
    // At a price of 0 the coins never run out and the room is far larger, so the cap alone ends
    // the run.
    const BulkQuote quote = BulkBuyCtrl::Quote(BulkAmount::Max, 1'000'000, 0, [](int32_t) { return 0; });
    EXPECT_EQ(quote.count, BulkBuyCtrl::MAX_AT_ONCE);
    EXPECT_EQ(quote.total, 0);
}

}  // namespace
