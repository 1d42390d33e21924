#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BallTableData.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/TableDataSheet.h"
#include "integration/ui/pages/PagesFixture.h"
#include "rules/PlayerActions.h"
#include "ui/ChartCtrl.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* CHART = "Canvas/Battle/Chart";
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
// Ticks from one sample to the next: the cooldown counts down in float steps of one tick.
const int32_t PERIOD = [] {
    int32_t ticks = 0;
    float cooldown = ChartCtrl::DAMAGE_SAMPLING_INTERVAL;
    do {
        cooldown -= GameLoop::FIXED_DELTA;
        ++ticks;
    } while (cooldown > 0.0f);
    return ticks;
}();
// The per-second rate of damage over n sampling periods, as the label shows it.
std::string Rate(int64_t damage, int32_t periods) {
    const float seconds = static_cast<float>(periods * PERIOD) * GameLoop::FIXED_DELTA;
    return GameHelper::ShortNumber(static_cast<int64_t>(std::ceil(static_cast<float>(damage) / seconds)));
}

using Damages = std::array<int64_t, 6>;

class DamageChartTest : public PagesFixture {
  protected:
    /// A player with the chart and no balls, so only the test moves the damage counters.
    static Profile Player(const Damages& damage, int32_t level = 10) {
        Profile profile;
        profile.Level = level;
        profile.Gold = 1'000'000;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Chart;
        for (int32_t i = 0; i < 6; ++i) {
            profile.SetCounter(CounterKey::NORMAL_BALL_DAMAGE + i, damage[i]);
        }
        return profile;
    }

    static void AddDamage(int32_t kind, int64_t damage) {
        GameData::TheProfile().Counters.at(CounterKey::NORMAL_BALL_DAMAGE + kind - 1001) += damage;
    }

    static ChartCtrl* Chart() { return Widget<ChartCtrl>(CHART); }
    static std::string Pillar(int32_t kind) {
        return std::string(CHART) + "/Pillars/Pillar" + std::to_string(kind);
    }
    static std::string Label(int32_t kind) { return TextAt(Pillar(kind) + "/Value"); }
    static float Fill(int32_t kind) { return Widget<Image>(Pillar(kind) + "/Bar/Fill")->FillAmount(); }
    static std::string Title() { return TextAt(std::string(CHART) + "/Title"); }

    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int32_t kind = 1001; kind <= 1006; ++kind) {
            labels.push_back(Label(kind));
        }
        return labels;
    }

    /// Runs n sampling periods, so each fill tween has come to its end.
    static void Periods(int32_t n) { Step(n * PERIOD); }
};

TEST_F(DamageChartTest, SixPillarsInTheBallColoursStartOnTheTotalChartAgainstTheLargestValue) {
    Boot(Player({4000, 1000, 0, 2000, 500, 3}));
    ASSERT_TRUE(Shown(CHART));
    const auto& pillars = Find(std::string(CHART) + "/Pillars")->Children();
    ASSERT_EQ(pillars.size(), 6u);
    for (int32_t kind = 1001; kind <= 1006; ++kind) {
        EXPECT_EQ(pillars[kind - 1001]->Name(), "Pillar" + std::to_string(kind));
        const std::vector<uint8_t>& c =
            TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, kind)->Color();
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(Widget<Image>(Pillar(kind) + "/Bar/Fill")->Color(),
                  Color::FromBytes(c[0], c[1], c[2], c[3]))
            << kind;
    }
    EXPECT_EQ(Title(), "Total Damage");
    EXPECT_EQ(Widget<Image>(std::string(CHART) + "/Dots/Dot1")->Color(), WHITE);
    EXPECT_EQ(Widget<Image>(std::string(CHART) + "/Dots/Dot2")->Color(), GREY);
    EXPECT_EQ(Widget<Image>(std::string(CHART) + "/Dots/Dot3")->Color(), GREY);

    Periods(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"4.00K", "1.00K", "0", "2.00K", "500", "3"}));
    EXPECT_NEAR(Fill(1001), 1.0f, 1e-3);
    EXPECT_NEAR(Fill(1002), 0.25f, 1e-3);
    EXPECT_NEAR(Fill(1003), 0.0f, 1e-3);
    EXPECT_NEAR(Fill(1004), 0.5f, 1e-3);
    // The fill moves over a sampling period rather than jumping.
    AddDamage(1003, 4000);
    Step(PERIOD);
    Step(PERIOD / 2);
    EXPECT_GT(Fill(1003), 0.1f);
    EXPECT_LT(Fill(1003), 0.9f);
    Step(PERIOD);
    EXPECT_NEAR(Fill(1003), 1.0f, 1e-3);
}

TEST_F(DamageChartTest, EqualCountersFillEveryPillarAndNoDamageLeavesThemAllEmpty) {
    Boot(Player({700, 700, 700, 700, 700, 700}));
    Periods(2);
    for (int32_t kind = 1001; kind <= 1006; ++kind) {
        EXPECT_NEAR(Fill(kind), 1.0f, 1e-3) << kind;
        EXPECT_EQ(Label(kind), "700");
    }
    // The level chart after a boss summon: nothing dealt since, so m = 0.
    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    Click(std::string(CHART) + "/Next");
    Periods(2);
    EXPECT_EQ(Title(), "Damage This Level");
    for (int32_t kind = 1001; kind <= 1006; ++kind) {
        EXPECT_NEAR(Fill(kind), 0.0f, 1e-3) << kind;
        EXPECT_EQ(Label(kind), "0");
    }
}

TEST_F(DamageChartTest, PagingWrapsBothWaysWithTitleDotsAndTheSwitchSound) {
    Boot(Player({}));
    const struct {
        const char* button;
        int32_t index;
        const char* title;
    } steps[] = {
        {"Prev", 2, "Damage per Second"}, {"Next", 0, "Total Damage"}, {"Next", 1, "Damage This Level"},
        {"Next", 2, "Damage per Second"}, {"Next", 0, "Total Damage"},
    };
    for (const auto& step : steps) {
        AudioManager::Instance().StopAllSound();
        Click(std::string(CHART) + "/" + step.button);
        EXPECT_EQ(Chart()->Index(), step.index) << step.button;
        EXPECT_EQ(Title(), step.title);
        for (int32_t dot = 0; dot < 3; ++dot) {
            EXPECT_EQ(Widget<Image>(std::string(CHART) + "/Dots/Dot" + std::to_string(dot + 1))->Color(),
                      dot == step.index ? WHITE : GREY);
        }
        EXPECT_TRUE(Playing("UI_Switch"));
    }
    TableDataManager::Language(kLanguage::Traditional);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    EXPECT_EQ(Title(), "總傷害");
}

TEST_F(DamageChartTest, TheLevelChartRestartsAtABossFightAndTheTotalChartAtARebirth) {
    Boot(Player({1000, 0, 0, 0, 0, 0}, 200));
    Click(std::string(CHART) + "/Next");
    Periods(1);
    // No level has started since the panel came: the level chart shows everything so far.
    EXPECT_EQ(Label(1001), "1.00K");

    ASSERT_EQ(PlayerActions::SummonBoss(), ActionResult::Done);
    AddDamage(1002, 250);
    Periods(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "250", "0", "0", "0", "0"}));
    EXPECT_NEAR(Fill(1002), 1.0f, 1e-3);

    Click(std::string(CHART) + "/Prev");
    Periods(1);
    EXPECT_EQ(Label(1001), "1.00K");
    EXPECT_EQ(Label(1002), "250");

    ASSERT_EQ(PlayerActions::Reborn(), ActionResult::Done);
    AddDamage(1006, 42);
    Periods(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "0", "0", "0", "0", "42"}));
    // The rebirth starts level 1 too, so the level chart starts afresh as well.
    Click(std::string(CHART) + "/Next");
    Periods(1);
    EXPECT_EQ(Label(1006), "42");
    EXPECT_EQ(Label(1002), "0");
}

TEST_F(DamageChartTest, ThePerSecondChartMeasuresOverItsLastTenSamplesAndStartsAfreshWhenShownAgain) {
    Boot(Player({}));
    AddDamage(1001, 999);
    Periods(1);
    EXPECT_EQ(Label(1001), "999");

    // Right after the per-second chart shows, its first sample has nothing to compare with.
    Click(std::string(CHART) + "/Prev");
    Step(PERIOD);
    EXPECT_EQ(Label(1001), "999");
    // 1000 damage in the next period: the rate over one period...
    AddDamage(1001, 1000);
    Step(PERIOD);
    EXPECT_EQ(Label(1001), Rate(1000, 1));
    Step(PERIOD * 4);
    // ...spread over five periods five samples later...
    EXPECT_EQ(Label(1001), Rate(1000, 5));
    Step(PERIOD * 5);
    // ...over ten at the tenth, and gone once the sample before it leaves the window.
    EXPECT_EQ(Label(1001), Rate(1000, 10));
    Step(PERIOD);
    EXPECT_EQ(Label(1001), "0");
    // The fill reaches its mark within the period.
    Step(PERIOD - 1);
    EXPECT_NEAR(Fill(1001), 0.0f, 1e-3);

    // Away and back: no old sample is reused.
    AddDamage(1004, 600);
    Click(std::string(CHART) + "/Next");
    Click(std::string(CHART) + "/Prev");
    Step(PERIOD);
    AddDamage(1004, 200);
    Step(PERIOD);
    EXPECT_EQ(Label(1004), Rate(200, 1));
    Step(PERIOD - 1);
    EXPECT_NEAR(Fill(1004), 1.0f, 1e-3);
}

}  // namespace
