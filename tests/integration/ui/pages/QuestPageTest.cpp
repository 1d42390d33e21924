#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/AchievementTableData.h"
#include "core/CC.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "integration/ui/pages/PagesFixture.h"
#include "rules/PlayerActions.h"
#include "ui/QuestPage.h"
#include "unit/rules/BusRecorder.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* QUEST = "Canvas/Battle/Pages/Quest";
// Ends in a slash so that Row can append the name of a series' object directly.
constexpr const char* LIST = "Canvas/Battle/Pages/Quest/List/";

class QuestPageTest : public PagesFixture {
  protected:
    /// A player past level 51 with the quest tab and the given counters.
    static Profile Player(const std::vector<std::pair<int32_t, int64_t>>& counters) {
        Profile profile;
        profile.Level = 60;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Chart |
                           FeatureMask::Talent | FeatureMask::Quest;
        for (auto [key, value] : counters) {
            profile.SetCounter(key, value);
        }
        return profile;
    }

    /// The steps of a series in table order.
    static std::vector<const AchievementTableData*> Steps(int32_t series) {
        std::vector<const AchievementTableData*> steps;
        // The pointers lead into the loaded table, not into the returned vector. They stay usable
        // when the vector is gone, but not across a boot.
        for (const auto* row : TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
            if (row->Series() == series) {
                steps.push_back(row);
            }
        }
        return steps;
    }

    // Marks the first count steps as received, so a count of 2 leaves index 2 as the first open
    // step. The count must not exceed the length of the series, as the index is not checked.
    static void Collected(Profile& profile, int32_t series, size_t count) {
        const auto steps = Steps(series);
        for (size_t i = 0; i < count; ++i) {
            profile.GetAchieve(steps[i]->Entry()).Received = true;
        }
    }

    // Boots before the click, since the tab belongs to the booted scene, and runs one tick so that
    // the opened page has updated before a test reads it.
    void Open(const Profile& profile) {
        Boot(profile);
        Click("Canvas/Battle/Tabs/Tab5");
        Step(1);
    }

    static std::string Row(int32_t series) { return std::string(LIST) + "Series" + std::to_string(series); }
    static std::string Desc(int32_t series) { return TextAt(Row(series) + "/Desc"); }
    static std::string Value(int32_t series) { return TextAt(Row(series) + "/Value"); }
    static Image* Bar(int32_t series) { return Widget<Image>(Row(series) + "/Bar/Fill"); }
};

TEST_F(QuestPageTest, OneRowPerSeriesInTheOrderOfFirstAppearanceWithItsCurrentStep) {
    Open(Player({}));
    ASSERT_TRUE(Shown(QUEST));
    std::vector<int32_t> firstSeen;
    for (const auto* row : TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        if (std::find(firstSeen.begin(), firstSeen.end(), row->Series()) == firstSeen.end()) {
            firstSeen.push_back(row->Series());
        }
    }
    const auto& rows = Find(std::string(QUEST) + "/List")->Children();
    ASSERT_EQ(rows.size(), firstSeen.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t series = firstSeen[i];
        EXPECT_EQ(rows[i]->Name(), "Series" + std::to_string(series));
        const AchievementTableData& first = *Steps(series).front();
        EXPECT_EQ(Widget<Image>(Row(series) + "/Icon")->Sprite(),
                  SpriteSheet::GetSprite("AllSheet.png", first.Icon()));
        EXPECT_NE(Widget<Image>(Row(series) + "/Icon")->Sprite(), nullptr) << series;
        EXPECT_EQ(Value(series), "0");
        EXPECT_FLOAT_EQ(Bar(series)->FillAmount(), 0.0f);
        EXPECT_EQ(Bar(series)->Color(), CC::COST_LACK);
    }
    EXPECT_EQ(Desc(CounterKey::IRON_BRICK_COUNT), "Break 100 iron bricks");
    // One column, top down, each row one line wide enough for its text at a legible size.
    const Rect a = Widget<RectTransform>(Row(10))->CanvasRect();
    const Rect b = Widget<RectTransform>(Row(11))->CanvasRect();
    const Rect c = Widget<RectTransform>(Row(12))->CanvasRect();
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_LT(b.y + b.height, a.y);
    EXPECT_LT(c.y + c.height, b.y);
}

/// A series' counter and collected steps, and what its row then shows.
struct StepCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int32_t series;
    int64_t counter;
    // The number of steps marked from the front of the series, not an index.
    size_t collected;
    size_t shown;  ///< index of the step shown
    const char* desc;
    const char* value;
    float fill;
    bool full;
};

class QuestStepTest : public QuestPageTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(QuestStepTest, TheRowShowsTheFirstStepNotYetCollected) {
    const StepCase& c = GetParam();
    // The series number serves as the counter key here.
    Profile profile = Player({{c.series, c.counter}});
    Collected(profile, c.series, c.collected);
    Open(profile);
    // Fetched after Open, because Collected used rows from before the boot and those are gone.
    const auto steps = Steps(c.series);
    EXPECT_EQ(Desc(c.series), c.desc);
    EXPECT_EQ(Value(c.series), c.value);
    EXPECT_NEAR(Bar(c.series)->FillAmount(), c.fill, 1e-4);
    EXPECT_EQ(Bar(c.series)->Color(), c.full ? CC::COST_FULL : CC::COST_LACK);
    // Asks the page's step choice directly, so a wrong index is told apart from a wrongly drawn
    // row.
    EXPECT_EQ(QuestPage::GetSeriesStep(c.series, steps), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    QuestPage, QuestStepTest,
    ::testing::Values(
        // Plain decimal below the target: the running value and a partial bar.
        StepCase{"PlainBelowTarget", 11, 7, 0, 0, "Break 10 gold bricks", "7", 0.7f, false},
        // Exactly at the target counts as reached.
        StepCase{"ExactlyAtTarget", 11, 10, 0, 0, "Break 10 gold bricks", "Claim 1 gem", 1.0f, true},
        // Several steps passed, none collected: the first one waits to be collected.
        StepCase{"PassedSeveralNoneCollected", 10, 20'000, 0, 0, "Break 100 iron bricks", "Claim 1 gem", 1.0f,
                 true},
        // Two collected: the third (a short-form step) is reached.
        StepCase{"TwoCollectedThirdReached", 10, 20'000, 2, 2, "Break 10.0K iron bricks", "Claim 3 gems",
                 1.0f, true},
        // Short form for the target and the running value.
        StepCase{"ShortBelowTarget", 10, 54'321, 3, 3, "Break 100K iron bricks", "54.3K", 0.54321f, false},
        // Collected steps stay behind the row when the counter falls back (the level after a
        // reborn): the row shows the first step not collected, not the first one not reached.
        StepCase{"CollectedWhileTheCounterFellBack", 14, 3, 2, 2, "Clear level 50", "3", 0.06f, false},
        // A damage series writes its target in short form too.
        StepCase{"DamageShort", 16, 12'345, 0, 0, "Deal 10.0K damage with normal balls", "Claim 1 gem", 1.0f,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestPageTest, ATapCollectsExactlyOneStepPaysSavesAndTellsTheTalentPage) {
    Open(Player({{CounterKey::IRON_BRICK_COUNT, 20'000}}));
    const auto steps = Steps(CounterKey::IRON_BRICK_COUNT);
    BusRecorder bus({NotificationName::NotifyReward});
    int64_t gems = GameData::TheProfile().Gems;
    for (size_t i = 0; i < 3; ++i) {
        AudioManager::Instance().StopAllSound();
        Click(Row(10));
        gems += steps[i]->Reward();
        EXPECT_EQ(GameData::TheProfile().Gems, gems) << i;
        EXPECT_TRUE(GameData::TheProfile().GetAchieve(steps[i]->Entry()).Received) << i;
        EXPECT_FALSE(GameData::TheProfile().GetAchieve(steps[i + 1]->Entry()).Received) << i;
        EXPECT_EQ(bus.Received.size(), i + 1);
        const nlohmann::json saved = Saved();
        EXPECT_EQ(saved.at("Gems").get<int64_t>(), gems) << i;
        EXPECT_TRUE(
            saved.at("Achievements").at(std::to_string(steps[i]->Entry())).at("Received").get<bool>());
        EXPECT_TRUE(Sounds().empty()) << "a collection is silent";
        EXPECT_TRUE(Tips().empty());
    }
    // The fourth step (100K) is not reached: the tap only tells its reward.
    EXPECT_EQ(Desc(10), "Break 100K iron bricks");
    EXPECT_EQ(Value(10), "20.0K");
    const std::string before = KeyValueStore::Instance().GetString(ArchiveKey::Profile);
    Click(Row(10));
    EXPECT_EQ(GameData::TheProfile().Gems, gems);
    EXPECT_EQ(bus.Received.size(), 3u);
    EXPECT_EQ(KeyValueStore::Instance().GetString(ArchiveKey::Profile), before);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Complete this quest to earn 5 gems."});
    EXPECT_TRUE(Playing("UI_Click"));
}

TEST_F(QuestPageTest, AStepPaysOncePerProfileWhenARebornBringsItsCounterBackToIt) {
    // Levels 10 and 25 collected, then a reborn and a climb back to level 30, then a restart.
    Profile profile = Player({{CounterKey::LEVEL, 30}});
    Collected(profile, CounterKey::LEVEL, 2);
    Open(profile);
    const auto steps = Steps(CounterKey::LEVEL);
    const int64_t gems = GameData::TheProfile().Gems;
    EXPECT_EQ(Desc(CounterKey::LEVEL), "Clear level 50");
    Click(Row(CounterKey::LEVEL));
    EXPECT_EQ(GameData::TheProfile().Gems, gems);
    // Asked directly, a step received already pays nothing either.
    BusRecorder bus({NotificationName::NotifyReward});
    EXPECT_EQ(PlayerActions::ClaimQuestStep(*steps[1]), ActionResult::Owned);
    EXPECT_EQ(GameData::TheProfile().Gems, gems);
    EXPECT_TRUE(bus.Received.empty());
}

TEST_F(QuestPageTest, TheTalentPageShowsTheGemsOfACollectedStep) {
    Boot(Player({{CounterKey::LEVEL, 10}}));
    Click("Canvas/Battle/Tabs/Tab3");
    Step(1);
    const std::string gems = "Canvas/Battle/Pages/Talent/Reborn/Gems/Text";
    const std::string before = TextAt(gems);
    EXPECT_NE(before.find(GameHelper::ShortNumber(GameData::TheProfile().Gems)), std::string::npos) << before;
    Click("Canvas/Battle/Tabs/Tab5");
    Step(1);
    Click(Row(CounterKey::LEVEL));
    Click("Canvas/Battle/Tabs/Tab3");
    const std::string after = TextAt(gems);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find(GameHelper::ShortNumber(GameData::TheProfile().Gems)), std::string::npos) << after;
}

TEST_F(QuestPageTest, AfterTheLastCollectionTheRowKeepsTheLastStepCompletedAndTapsDoNothing) {
    // The boot parses the tables again: take the rows after it.
    const auto before = Steps(CounterKey::GEMS_BRICK_COUNT);
    Profile profile = Player({{CounterKey::GEMS_BRICK_COUNT, before.back()->Param0()}});
    Collected(profile, CounterKey::GEMS_BRICK_COUNT, before.size() - 1);
    Open(profile);
    const AchievementTableData& last = *Steps(CounterKey::GEMS_BRICK_COUNT).back();
    const int64_t gems = GameData::TheProfile().Gems;
    Click(Row(12));
    EXPECT_EQ(GameData::TheProfile().Gems, gems + last.Reward());
    Step(1);
    EXPECT_EQ(Desc(12), TextFormat::Format(last.Description(), std::to_string(last.Param0())));
    EXPECT_EQ(Widget<Image>(Row(12) + "/Icon")->Sprite(),
              SpriteSheet::GetSprite("AllSheet.png", last.Icon()));
    EXPECT_EQ(Value(12), "Completed");
    EXPECT_FLOAT_EQ(Bar(12)->FillAmount(), 1.0f);
    EXPECT_EQ(Bar(12)->Color(), CC::COST_FULL);

    BusRecorder bus({NotificationName::NotifyReward});
    const std::string saved = KeyValueStore::Instance().GetString(ArchiveKey::Profile);
    AudioManager::Instance().StopAllSound();
    Click(Row(12));
    Step(1);
    EXPECT_EQ(GameData::TheProfile().Gems, gems + last.Reward());
    EXPECT_TRUE(bus.Received.empty());
    EXPECT_EQ(KeyValueStore::Instance().GetString(ArchiveKey::Profile), saved);
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(QuestPageTest, RowsFollowTheCountersAsTheyChangeAndRedrawInANewLanguage) {
    Open(Player({{CounterKey::GOLD_BRICK_COUNT, 3}}));
    EXPECT_EQ(Value(11), "3");
    GameData::TheProfile().SetCounter(CounterKey::GOLD_BRICK_COUNT, 9);
    Step(1);
    EXPECT_EQ(Value(11), "9");
    EXPECT_NEAR(Bar(11)->FillAmount(), 0.9f, 1e-5);
    // A counter that holds still leaves its text alone from tick to tick.
    Widget<Text>(Row(11) + "/Value")->Value("untouched");
    Step(3);
    EXPECT_EQ(Value(11), "untouched");
    GameData::TheProfile().SetCounter(CounterKey::GOLD_BRICK_COUNT, 10);
    Step(1);
    EXPECT_EQ(Value(11), "Claim 1 gem");

    TableDataManager::Language(kLanguage::Japanese);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    EXPECT_EQ(Desc(11), "金のブロックを10個壊す");
    Step(1);
    EXPECT_EQ(Value(11), "宝石 1 個を受け取る");
    // A hidden page redraws too: its rows are in the new language when it shows again.
    Click("Canvas/Battle/Tabs/Tab1");
    TableDataManager::Language(kLanguage::Simplified);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    Click("Canvas/Battle/Tabs/Tab5");
    Step(1);
    EXPECT_EQ(Desc(11), "击碎10块金砖");
    EXPECT_EQ(Value(11), "领取 1 颗宝石");
}

}  // namespace
