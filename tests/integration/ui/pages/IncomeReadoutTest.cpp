#include <cstdint>
#include <ostream>
#include <string>

#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "ui/IncomeMeter.h"

namespace {

constexpr const char* INCOME = "Canvas/Battle/Hud/Coin/Income";
// Ticks in one second, so the five-second window in these tests is 250 samples.
constexpr int32_t SECOND = 50;

TEST(IncomeMeterTest, ASteadyPayReadsAsItsRateAndFadesToNothingOnceItStops) {
    IncomeMeter meter;
    int64_t total = 1'000'000;
    // The first total is only a baseline: a million already earned must not read as income.
    meter.Sample(total);
    EXPECT_EQ(meter.PerSecond(), 0);
    // One tick's pay at the start is spread over a whole second, not over one tick.
    meter.Sample(total += 100);
    EXPECT_EQ(meter.PerSecond(), 100);
    // Counts from 1 because one paid tick has gone before. In all 250 ticks of 100 make 25,000
    // over five seconds, or 5,000 a second.
    for (int32_t tick = 1; tick < 5 * SECOND; ++tick) {
        meter.Sample(total += 100);
    }
    EXPECT_EQ(meter.PerSecond(), 5'000);
    // Half the window without pay halves the rate; a whole window brings it to nothing.
    for (int32_t tick = 0; tick < 5 * SECOND / 2; ++tick) {
        meter.Sample(total);
    }
    // Of the window's 250 ticks 125 were paid: 12,500 over five seconds.
    EXPECT_EQ(meter.PerSecond(), 2'500);
    for (int32_t tick = 0; tick < 5 * SECOND / 2; ++tick) {
        meter.Sample(total);
    }
    EXPECT_EQ(meter.PerSecond(), 0);
    // A total that went down (a new process count) is a new start, not a loss.
    meter.Sample(0);
    meter.Sample(50);
    EXPECT_EQ(meter.PerSecond(), 50);
}

class IncomeReadoutTest : public PagesFixture {};

TEST_F(IncomeReadoutTest, TheHudShowsWhatDamagePaidPerSecondAndZeroOnceNothingIsPaid) {
    Boot();
    EXPECT_EQ(TextAt(INCOME), "+0/s");
    for (int32_t tick = 0; tick < 5 * SECOND; ++tick) {
        GameData::DamageCoin() += 20;
        Step(1);
    }
    EXPECT_EQ(TextAt(INCOME), "+1.00K/s");
    // A new player has no balls: with no taps nothing more is paid.
    Step(5 * SECOND);
    EXPECT_EQ(TextAt(INCOME), "+0/s");

    TableDataManager::Language(kLanguage::Japanese);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    EXPECT_EQ(TextAt(INCOME), "+0/秒");
}

TEST_F(IncomeReadoutTest, ATapPaysIntoTheReadoutExactlyWhatItAddsToTheCoins) {
    Boot();
    MonoWorld* field = Field();
    ASSERT_NE(field, nullptr);
    const int64_t coins = GameData::TheProfile().Coin;
    const int64_t paid = GameData::DamageCoin();
    Tap(field->Bricks()[0]->gameObject()->Position().XY());
    ASSERT_GT(GameData::TheProfile().Coin, coins);
    EXPECT_EQ(GameData::DamageCoin() - paid, GameData::TheProfile().Coin - coins);
}

// The name ends up in the generated test name, so it must be unique and hold only letters and
// digits.
struct LanguageCase {
    const char* name;
    kLanguage language;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class HudFitTest : public PagesFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HudFitTest, TheHudAndTheAmountSelectorFitWithTheLargestNumbersPlayReaches) {
    // The default window, where whole-pixel font sizes make texts widest for their size.
    TextFit fit(0.5f);
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    Profile profile;
    profile.Level = Profile::MAX_LEVEL;
    profile.Coin = 987'000'000'000;
    profile.Gold = 987'000;
    profile.SetTalentLevel(World::TALENT_BALLS, 5);
    profile.Launchers.at(1001).Count = 100;
    Boot(profile);
    TableDataManager::Language(GetParam().language);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    for (int32_t tick = 0; tick < SECOND; ++tick) {
        GameData::DamageCoin() += 19'740'000;
        Step(1);
    }
    ASSERT_EQ(TextAt(INCOME).substr(0, 5), "+987M") << TextAt(INCOME);
    ASSERT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"), "100 / 100");
    EXPECT_EQ(fit.Misfits(*Find("Canvas/Battle/Hud")), std::vector<std::string>{});
    EXPECT_EQ(fit.Misfits(*Find("Canvas/Battle/BulkBuy")), std::vector<std::string>{});
    // Even the longest level there is stays on its line; up to six digits it stays legible too.
    EXPECT_EQ(fit.TooSmall(*Find("Canvas/Battle/Hud/Coin"), TextFit::SMALLEST_PIXELS),
              std::vector<std::string>{});
    GameData::TheProfile().Level = 999'999;
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    Step(1);
    EXPECT_EQ(fit.Misfits(*Find("Canvas/Battle/Hud")), std::vector<std::string>{});
    EXPECT_EQ(fit.TooSmall(*Find("Canvas/Battle/Hud"), TextFit::SMALLEST_PIXELS), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, HudFitTest,
                         ::testing::Values(LanguageCase{"English", kLanguage::English},
                                           LanguageCase{"Japanese", kLanguage::Japanese},
                                           LanguageCase{"Simplified", kLanguage::Simplified},
                                           LanguageCase{"Traditional", kLanguage::Traditional}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
