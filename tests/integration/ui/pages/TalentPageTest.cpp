/*
 * Drives the talent page of a booted game from the outside: a test builds a Profile, boots with
 * it, clicks widgets by canvas path, then compares texts, bars, tips, sounds, bus messages and the
 * saved JSON. TalentPageTest holds the path builders and the boot-and-open step, and three
 * parameterised fixtures reuse them for the gold wording, the scripted reborn and the languages.
 * Profile values meant for the first drawing are set before the boot. Recorders are made and
 * leftover sounds stopped after it, so that they witness the click under test. Some tests write to
 * the live profile afterwards, to show which message or click makes the page read it again.
 */
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/SimScript.h"
#include "core/CC.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "ui/UiEffects.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/PayloadRecorder.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* TALENT = "Canvas/Battle/Pages/Talent/";
constexpr const char* POPUP = "Canvas/PopupRoot/StandardPopup";

class TalentPageTest : public PagesFixture {
  protected:
    // Rows are addressed by the talent's entry, not by position: Row(1001) gives
    // "Canvas/Battle/Pages/Talent/List/Item1001".
    static std::string Row(int32_t entry) {
        return std::string(TALENT) + "List/Item" + std::to_string(entry);
    }
    static std::string Panel(const std::string& name) { return std::string(TALENT) + "Reborn/" + name; }

    /// A player at level with the talent tab, gems and the talent levels given.
    static Profile Player(int32_t level, int64_t gems, const std::map<int32_t, int32_t>& talents = {}) {
        Profile profile;
        profile.Level = level;
        // The assignment replaces whatever a new profile has, so a test page outside these four
        // features needs its bit added here.
        profile.Features =
            FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Chart | FeatureMask::Talent;
        profile.Gems = gems;
        // These three balls are what the counter shows as "3 / 60" in the ball and laser test.
        // Launcher 1001 and talent 1001 share a number but are separate things.
        profile.Launchers.at(1001).Count = 3;
        for (auto [entry, value] : talents) {
            profile.SetTalentLevel(entry, value);
        }
        return profile;
    }

    /// Boots and opens the talent page.
    void Open(const Profile& profile) {
        // The boot has to come first, since the tab is looked up in the canvas it builds. The step
        // lets the opened page run once before a test reads it.
        Boot(profile);
        Click("Canvas/Battle/Tabs/Tab3");
        Step(1);
    }

    // The fill is the gems held over the price of the next level, capped at 1; a talent at its
    // maximum shows a full bar whatever the gems.
    static Image* Bar(int32_t entry) { return Widget<Image>(Row(entry) + "/Buy/Bar/Fill"); }
};

TEST_F(TalentPageTest, EveryTalentHasARowInTableOrderWithItsValuesItsGemPriceAndItsBar) {
    // Talent 1002 is left out on purpose of the map, so its row shows the level 0 text; 1003 is at
    // its maximum and shows dashes for a price.
    Open(Player(25, 3, {{1001, 2}, {1003, 10}, {1004, 1}, {1005, 2}}));
    // The fill is worked out from the full price, not the shortened label: "1.08K" stands for
    // 1080, so 3 gems fill 3 / 1080 of that bar.
    const struct {
        int32_t entry;
        const char* desc;
        const char* cost;
        float fill;
    } rows[] = {
        {1001, "Coins from bricks 300% >> 400%", "320", 3.0f / 320.0f},
        {1002, "Ball speed x1 >> x2", "300", 3.0f / 300.0f},
        {1003, "Damage of balls, taps and lasers x11 (max)", "- - -", 1.0f},
        {1004, "Ball limit 60 >> 70", "150", 3.0f / 150.0f},
        // The laser talent names the next laser alone.
        {1005, "Add laser 3 of 4", "1.08K", 3.0f / 1080.0f},
    };
    // Starts higher than a row can be, so the first row passes; after that each row must lie
    // strictly below the one before, as canvas y grows upwards.
    float above = 1e9f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        const std::string path = Row(row.entry);
        // An assertion rather than an expectation, because the lines below dereference widgets
        // under this path.
        ASSERT_TRUE(Shown(path));
        const auto* data = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, row.entry);
        EXPECT_EQ(Widget<Image>(path + "/Icon")->Sprite(),
                  SpriteSheet::GetSprite("AllSheet.png", data->Icon()));
        EXPECT_EQ(TextAt(path + "/Desc"), row.desc);
        EXPECT_EQ(TextAt(path + "/Buy/Cost"), row.cost);
        EXPECT_NEAR(Bar(row.entry)->FillAmount(), row.fill, 1e-6f);
        EXPECT_EQ(Bar(row.entry)->Color(), row.fill < 1.0f ? CC::COST_LACK : CC::COST_FULL);
        // One column, top down.
        const float y = Widget<RectTransform>(path)->CanvasRect().y;
        EXPECT_LT(y, above);
        above = y;
    }
    // At level 25 the figures follow from the level: the next multiple of 20 is 40, the gain is
    // (25 - 1) / 20 = 1 in whole numbers, and the coins kept are 10,000 + 100 x 24 = 12,400. The
    // other levels in these tests fit the same sums.
    EXPECT_EQ(TextAt(Panel("Prompt")), "Next gem at level 40");
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 1");
    EXPECT_EQ(TextAt(Panel("Keep")), "Keep 12.4K coins");
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "Gems: 3");
    EXPECT_EQ(TextAt(Panel("Button/Label")), "Reborn");
}

TEST_F(TalentPageTest, GemsExactlyThePriceBuyTheLevelSaveItTellTheBusAndRefreshEveryRow) {
    // 320 is the price of talent 1001 at level 2, so this is the boundary where the balance equals
    // the price and must be enough, leaving 0.
    Open(Player(25, 320, {{1001, 2}}));
    PayloadRecorder<int32_t> talents(NotificationName::NotifyTalent);
    // 320 gems against a price of 300 would be more than a full bar, so this also checks the cap
    // at 1.
    EXPECT_EQ(Bar(1002)->FillAmount(), 1.0f);
    // Clears what opening the page may have left playing; otherwise an earlier click sound could
    // satisfy the check for UI_Click below.
    AudioManager::Instance().StopAllSound();

    Click(Row(1001) + "/Buy");
    EXPECT_EQ(GameData::TheProfile().GetTalentLevel(1001), 3);
    EXPECT_EQ(GameData::TheProfile().Gems, 0);
    // The test never asks for a save, so finding the new level here shows that the purchase wrote
    // it. Talents are keyed in the JSON by their entry as a string.
    EXPECT_EQ(Saved()["Talents"]["1001"].get<int32_t>(), 3);
    EXPECT_EQ(Saved()["Gems"].get<int64_t>(), 0);
    // The payload is the entry of the talent bought, and it must arrive exactly once.
    EXPECT_EQ(talents.Payloads, std::vector<int32_t>{1001});
    EXPECT_TRUE(Playing("UI_Click"));
    // The factor is one more than the talent's level: level 3 gives 4, which the row words as
    // 400%.
    EXPECT_EQ(World::BrickGreedy(), 4);

    EXPECT_EQ(TextAt(Row(1001) + "/Desc"), "Coins from bricks 400% >> 500%");
    EXPECT_EQ(TextAt(Row(1001) + "/Buy/Cost"), "1.28K");
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "Gems: 0");
    // The other rows measure the new balance.
    for (int32_t entry = 1002; entry <= 1005; ++entry) {
        EXPECT_EQ(Bar(entry)->FillAmount(), 0.0f) << entry;
        EXPECT_EQ(Bar(entry)->Color(), CC::COST_LACK) << entry;
    }
}

TEST_F(TalentPageTest, TheBallAndLaserTalentsReachTheBallCounterAndTheField) {
    // 100 gems have to cover the first level of both talents, since the two purchases share this
    // balance.
    Open(Player(25, 100));
    ASSERT_EQ(Field()->LaserCount(), 0);
    Click(Row(1004) + "/Buy");
    // Three balls come from Player, and 60 is the limit at level 1 of the talent, the same value
    // the table test shows before ">> 70".
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"), "3 / 60");
    Click(Row(1005) + "/Buy");
    Step(1);
    EXPECT_EQ(Field()->LaserCount(), 1);
    EXPECT_EQ(TextAt(Row(1005) + "/Desc"), "Add laser 2 of 4");
    // The upgrade page's laser row opens with the first laser.
    Click("Canvas/Battle/Tabs/Tab2");
    Step(1);
    EXPECT_TRUE(Shown(std::string(UPGRADE) + "Extra/Laser/Inner"));
}

TEST_F(TalentPageTest, TooFewGemsRefuseWithATipAndATalentAtItsMaximumIgnoresItsButton) {
    // One profile serves both refusals: 9 gems are short of the 300 that talent 1002 costs, and
    // talent 1005 is already at its last level, 4.
    Open(Player(25, 9, {{1005, 4}}));
    PayloadRecorder<int32_t> talents(NotificationName::NotifyTalent);
    // Compared again at the end, so that neither the refused click nor the ignored one may write a
    // save.
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();

    Click(Row(1002) + "/Buy");
    EXPECT_EQ(GameData::TheProfile().GetTalentLevel(1002), 0);
    EXPECT_EQ(GameData::TheProfile().Gems, 9);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Not enough gems."});
    EXPECT_TRUE(Playing("UI_Error"));

    // The laser talent at its end: its last text, no price, a full bar; its button does nothing.
    EXPECT_EQ(TextAt(Row(1005) + "/Desc"), "All four lasers are in place");
    EXPECT_EQ(TextAt(Row(1005) + "/Buy/Cost"), "- - -");
    EXPECT_EQ(Bar(1005)->FillAmount(), 1.0f);
    EXPECT_EQ(Bar(1005)->Color(), CC::COST_FULL);
    // Gives the first refusal's tip time to go away. Without the wait it would still be counted
    // when the tips are expected to be empty after the second click.
    Step(60);
    AudioManager::Instance().StopAllSound();
    Click(Row(1005) + "/Buy");
    EXPECT_EQ(GameData::TheProfile().GetTalentLevel(1005), 4);
    EXPECT_TRUE(Tips().empty());
    // A button at its maximum is silent: neither the click sound nor the error sound of a refusal
    // may play.
    EXPECT_TRUE(Sounds().empty());

    EXPECT_TRUE(talents.Payloads.empty());
    EXPECT_EQ(GameHelper::SaveCount(), saves);
}

TEST_F(TalentPageTest, AtLevelTwentyTheRebornButtonOnlySaysWhy) {
    // Level 20 is the last level without a gain: (20 - 1) / 20 is 0 in whole numbers, while level
    // 21 gives 1.
    Open(Player(20, 0));
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 0");
    AudioManager::Instance().StopAllSound();
    Click(Panel("Button"));
    EXPECT_EQ(Tips(), std::vector<std::string>{"Reach level 21 to be reborn for gems."});
    EXPECT_TRUE(Playing("UI_Error"));
    // The refusal comes before the question, so the popup root must stay hidden.
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_EQ(GameData::TheProfile().Level, 20);
}

TEST_F(TalentPageTest, ARebornConfirmedOnceItWouldPayNoGemIsRefusedWithItsTipAndTheQuestionCloses) {
    // Level 21 is the lowest that gains a gem, so the question opens and a drop of one level is
    // enough to spoil it.
    Open(Player(21, 0));
    BusRecorder reborns({NotificationName::NotifyReborn});
    Click(Panel("Button"));
    Step(20);
    ASSERT_TRUE(Shown(POPUP));

    // The level fell while the question was open.
    GameData::TheProfile().Level = 20;
    AudioManager::Instance().StopAllSound();
    Click(std::string(POPUP) + "/Confirm");
    EXPECT_TRUE(Playing("UI_Error"));
    EXPECT_EQ(Tips(), std::vector<std::string>{"Reach level 21 to be reborn for gems."});
    Step(20);
    // Refusing must not announce a reborn, yet the popup closes all the same rather than leaving a
    // stale question on screen.
    EXPECT_TRUE(reborns.Received.empty());
    EXPECT_EQ(GameData::TheProfile().Level, 20);
    EXPECT_FALSE(Shown(POPUP));
}

struct GoldCase {
    const char* name;
    int64_t gold;
    bool keepGold;  ///< the evolution that keeps gold through a reborn is bought
    // The sentence expected after the fixed question, with its leading space; empty when there is
    // no gold to speak of.
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in reports;
// without it the struct would be shown as raw bytes.
void PrintTo(const GoldCase& c, std::ostream* os) {
    *os << c.name;
}

class RebornGoldTest : public TalentPageTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(RebornGoldTest, TheQuestionSaysWhatBecomesOfTheGold) {
    // The level must be above 20 or the button would answer with a tip and no question would open;
    // 41 would gain 2 gems.
    Profile profile = Player(41, 0);
    profile.Gold = GetParam().gold;
    if (GetParam().keepGold) {
        profile.SetEvolutionValue(1003, 1);
    }
    Open(profile);
    Click(Panel("Button"));
    Step(20);
    ASSERT_TRUE(Shown(POPUP));
    const std::string content = TextAt(std::string(POPUP) + "/Content");
    // Compared in two parts: the fixed question first, then whatever follows it. For the case
    // without gold the second part must be empty, so a stray sentence fails too.
    EXPECT_EQ(content.substr(0, LocalText::REBORN_CONTENT().size()), LocalText::REBORN_CONTENT());
    EXPECT_EQ(content.substr(LocalText::REBORN_CONTENT().size()), GetParam().says);

    // The longer question still fits its popup at the default window, in every language.
    TextFit fit(0.5f);
    // Without the font nothing can be measured, so the test stops here instead of reporting
    // misfits that mean nothing.
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    for (kLanguage language :
         {kLanguage::English, kLanguage::Japanese, kLanguage::Simplified, kLanguage::Traditional}) {
        // Each pass closes the popup left open by the one before, the first pass the one opened
        // above. The question is then asked again after the language changes, so its text is built
        // in the new language without a switch message.
        Click(std::string(POPUP) + "/Close");
        Step(1);
        TableDataManager::Language(language);
        Click(Panel("Button"));
        Step(20);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the texts that do not fit.
        EXPECT_EQ(fit.Misfits(*Find(POPUP)), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(TalentPage, RebornGoldTest,
                         ::testing::Values(GoldCase{"GoldIsLost", 5'000, false,
                                                    " Your 5.00K gold is lost too."},
                                           GoldCase{"NoGold", 0, false, ""},
                                           GoldCase{"GoldIsKept", 5'000, true, " Your gold stays."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TalentPageTest, AtLevelTwentyOneTheConfirmedRebornLeavesTwelveThousandCoinsAndOneMoreGem) {
    // The starting values tell replacing from adding: 777 coins must become 12,000 and not 12,777,
    // while 4 gems must grow to 5. Medals and the talent level must come through unchanged.
    Profile profile = Player(21, 4, {{1001, 1}});
    profile.Coin = 777;
    profile.Medals = 3;
    Open(profile);
    BusRecorder reborns({NotificationName::NotifyReborn});
    EXPECT_EQ(TextAt(Panel("Keep")), "Keep 12.0K coins");

    AudioManager::Instance().StopAllSound();
    Click(Panel("Button"));
    ASSERT_TRUE(Shown(POPUP));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Title"), LocalText::REBORN());
    // No gold was given to this profile, so the question stands alone, without the sentence about
    // gold.
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content"), LocalText::REBORN_CONTENT());
    EXPECT_TRUE(Playing("UI_Click"));
    // Nothing happens before the confirm.
    EXPECT_EQ(GameData::TheProfile().Level, 21);
    Step(20);
    Click(std::string(POPUP) + "/Confirm");
    Step(1);

    const Profile& now = GameData::TheProfile();
    EXPECT_EQ(now.Level, 1);
    EXPECT_EQ(now.Coin, 12'000);
    EXPECT_EQ(now.Gems, 5);
    EXPECT_EQ(now.Medals, 3);
    EXPECT_EQ(now.GetTalentLevel(1001), 1);
    EXPECT_EQ(reborns.Received.size(), 1u);
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["Level"].get<int32_t>(), 1);
    EXPECT_EQ(saved["Gems"].get<int64_t>(), 5);
    // Counters are saved under the key's number as a string; one reborn must have raised this one
    // to 1.
    EXPECT_EQ(saved["Counters"][std::to_string(CounterKey::REBORN_COUNT)].get<int64_t>(), 1);

    // The page is still open and must already show level 1: the next multiple of 20 is 20, the
    // gain is 0, and 10,000 coins are kept.
    EXPECT_EQ(TextAt(Panel("Prompt")), "Next gem at level 20");
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 0");
    EXPECT_EQ(TextAt(Panel("Keep")), "Keep 10.0K coins");
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "Gems: 5");
    EXPECT_EQ(Bar(1002)->FillAmount(), 5.0f / 300.0f);
    // A second press, now at level 1, is refused.
    Click(Panel("Button"));
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_EQ(GameData::TheProfile().Gems, 5);
}

TEST_F(TalentPageTest, EachMessageRefreshesItsOwnTexts) {
    // Levels 79 and 81 lie on either side of 80, so the prompt, the gain and the coins kept all
    // change between them and a text left alone can be told from one redrawn.
    Open(Player(79, 10));
    const std::string prompt = "Next gem at level 80";
    const std::string gain = "Gain 3";
    const std::string keep = "Keep 17.8K coins";
    ASSERT_EQ(TextAt(Panel("Prompt")), prompt);
    ASSERT_EQ(TextAt(Panel("Gain")), gain);
    ASSERT_EQ(TextAt(Panel("Keep")), keep);

    // The profile moves on behind the page's back; each message redraws only its texts.
    GameData::TheProfile().Level = 81;
    GameData::TheProfile().Gems = 20;
    // Finishing a level redraws the gain, (81 - 1) / 20 = 4, and the coins, 10,000 + 100 x 80. The
    // prompt and the gems must still show their old values, though the profile has moved on.
    NotificationCenter::Instance().Post(NotificationName::NotifyFinishLevel);
    EXPECT_EQ(TextAt(Panel("Prompt")), prompt);
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 4");
    EXPECT_EQ(TextAt(Panel("Keep")), "Keep 18.0K coins");
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "Gems: 10");

    NotificationCenter::Instance().Post(NotificationName::NotifyStartLevel);
    EXPECT_EQ(TextAt(Panel("Prompt")), "Next gem at level 100");

    // A quest's reward: the gems held and every row's bar.
    EXPECT_EQ(Bar(1002)->FillAmount(), 10.0f / 300.0f);
    GameData::TheProfile().Gems = 5;
    NotificationCenter::Instance().Post(NotificationName::NotifyReward);
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "Gems: 5");
    EXPECT_EQ(Bar(1002)->FillAmount(), 5.0f / 300.0f);
}

TEST_F(TalentPageTest, ALevelClearedRefreshesTheGemsToGainAndTheCoinsToKeep) {
    Profile profile = Player(40, 0);
    // Takes away the three balls Player gives, so that they cannot clear the lone brick before the
    // tap does.
    profile.Launchers.at(1001).Count = 0;
    Open(profile);
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 1");
    ASSERT_EQ(Field()->BrickCount(), 1);
    // Makes a single tap strong enough to break the brick, which ends the level and moves the
    // profile to 41.
    GameData::TheProfile().ClickLevel = 1'000'000;
    Tap(Field()->Bricks()[0]->gameObject()->Position().XY());
    // The texts below are worked out from level 41, so they mean nothing if the tap did not clear
    // the level.
    ASSERT_EQ(GameData::TheProfile().Level, 41);
    EXPECT_EQ(TextAt(Panel("Gain")), "Gain 2");
    EXPECT_EQ(TextAt(Panel("Keep")), "Keep 14.0K coins");
    EXPECT_EQ(TextAt(Panel("Prompt")), "Next gem at level 60");
}

TEST_F(TalentPageTest, TheGemsCounterSaysWhereGemsComeFromAndTheLanguageRedrawsThePage) {
    Open(Player(25, 3, {{1003, 10}}));
    AudioManager::Instance().StopAllSound();
    Click(Panel("Gems"));
    EXPECT_EQ(Tips(), std::vector<std::string>{LocalText::HOW_TO_GET_GEMS()});
    EXPECT_TRUE(Playing("UI_Click"));

    TableDataManager::Language(kLanguage::Japanese);
    // Posted after the language is set, since the redraw it causes has to find the new strings.
    // Row 1003 is at its maximum, so both forms of a description are checked, the step to the next
    // value and the final one.
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    EXPECT_EQ(TextAt(Row(1001) + "/Desc"), "ブロックのコイン 100% >> 200%");
    EXPECT_EQ(TextAt(Row(1003) + "/Desc"), "ボール・タップ・レーザーのダメージ 11倍（最大）");
    EXPECT_EQ(TextAt(Panel("Prompt")), "次の宝石はレベル 40");
    EXPECT_EQ(TextAt(Panel("Gems/Text")), "宝石：3");
    EXPECT_EQ(TextAt(Panel("Button/Label")), "転生");
}

/// The script's reborn: the page's own button and confirm, whether or not the page was ever
/// opened, with the refusal a player meets.
struct ScriptCase {
    const char* name;
    int32_t level;
    ActionResult result;
    int32_t levelAfter;
    int64_t gemsAfter;
    // Null when no tip may appear, as with a reborn that succeeds.
    const char* tip;
};

class TalentScriptTest : public TalentPageTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TalentScriptTest, TheScriptsRebornGoesThroughThePage) {
    const ScriptCase& c = GetParam();
    // Boots without opening the talent tab, so the script has to reach the page's reborn while
    // another page is showing.
    Boot(Player(c.level, 2));
    std::istringstream in("at 0.1 reborn\n");
    SimScript script = SimScript::Parse(in, "script");
    // Actions that are due run before each step. The last pass asks for 9 x FIXED_DELTA, which has
    // to reach 0.1 seconds, so the delta must be at least about 0.0112; with a shorter one the
    // action would not run and the result count below would fail.
    for (int32_t tick = 0; tick < 10; ++tick) {
        script.RunDue(static_cast<double>(tick) * GameLoop::FIXED_DELTA);
        Step(1);
    }
    // Guards the index on the next line: the single scripted action must have left exactly one
    // result.
    ASSERT_EQ(script.Results().size(), 1u);
    EXPECT_EQ(script.Results()[0], c.result);
    EXPECT_EQ(GameData::TheProfile().Level, c.levelAfter);
    EXPECT_EQ(GameData::TheProfile().Gems, c.gemsAfter);
    EXPECT_EQ(Tips(), c.tip != nullptr ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    // Holds for both cases: the saved level is 1 after a reborn and still 20 after a refusal.
    EXPECT_EQ(Saved()["Level"].get<int32_t>(), c.levelAfter);
}

// At level 61 the gain is (61 - 1) / 20 = 3, so the 2 gems held become 5.
INSTANTIATE_TEST_SUITE_P(TalentPage, TalentScriptTest,
                         ::testing::Values(ScriptCase{"Refused", 20, ActionResult::NothingToGain, 20, 2,
                                                      "Reach level 21 to be reborn for gems."},
                                           ScriptCase{"Done", 61, ActionResult::Done, 1, 5, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Every language, with the widest values the talents reach or with every talent at its end.
struct LanguageCase {
    const char* name;
    kLanguage language;
    bool maxed;
};

class TalentLanguageTest : public TalentPageTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    /// Fails for a text with a key left in it, a slot left unfilled, or a block that leaves its
    /// rect; named texts must not be empty.
    void ExpectFilledAndFitting(const GameObject& root, const std::vector<std::string>& named) {
        for (const std::string& path : named) {
            EXPECT_FALSE(TextAt(path).empty()) << path;
        }
        std::vector<Text*> texts;
        root.GetComponentsInChildren<Text>(texts);
        for (const Text* text : texts) {
            const std::string& value = text->Value();
            // A brace betrays a slot that was never filled, and "sk_" below a text key shown in
            // place of its string.
            EXPECT_EQ(value.find_first_of("{}"), std::string::npos)
                << TextFit::PathOf(*text->gameObject()) << value;
            EXPECT_EQ(value.find("sk_"), std::string::npos) << TextFit::PathOf(*text->gameObject()) << value;
        }
        // Every misfit is reported as its own failure and the test goes on, so one run lists them
        // all.
        for (const std::string& misfit : fit.Misfits(root)) {
            ADD_FAILURE() << misfit;
        }
    }

    /// Fails when two of the shown children of path overlap, or one leaves the rect of within.
    void ExpectApartAndInside(const std::string& path, const Rect& within) {
        std::vector<std::pair<std::string, Rect>> rects;
        for (const auto& child : Find(path)->Children()) {
            auto* rect = child->GetComponent<RectTransform>();
            const auto* text = child->GetComponent<Text>();
            // Children that are hidden or have no text to show take up no visible room, so they
            // may lie over others.
            if (rect == nullptr || !child->ActiveInHierarchy() ||
                (text != nullptr && text->Value().empty())) {
                continue;
            }
            rects.emplace_back(child->Name(), rect->CanvasRect());
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& a = rects[i].second;
            // Half a unit of slack on each side absorbs rounding: in a place from 0 to 100, a
            // child from -0.5 to 100.5 still passes.
            EXPECT_TRUE(a.x >= within.x - 0.5f && a.y >= within.y - 0.5f &&
                        a.x + a.width <= within.x + within.width + 0.5f &&
                        a.y + a.height <= within.y + within.height + 0.5f)
                << path << "/" << rects[i].first << " leaves its place";
            // Starting after i visits each pair once and never compares a rect with itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& b = rects[j].second;
                // Two rects are apart when, on either axis, one ends before the other begins, give
                // or take half a unit: an end at 100 and a start at 99.6 still count as apart.
                const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                   a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                EXPECT_TRUE(apart) << path << ": " << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }

    TextFit fit;
};

TEST_P(TalentLanguageTest, EveryTextIsFilledFitsItsPlaceAndNothingOverlaps) {
    const LanguageCase& c = GetParam();
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    std::map<int32_t, int32_t> talents;
    // The talents are read from the table, so a row added there is covered here without a change
    // to the test.
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        // One level below the maximum still shows a next value and a price; the maximum shows the
        // closing text and dashes instead.
        talents[row->Entry()] = c.maxed ? row->MaxLevel() : row->MaxLevel() - 1;
    }
    // Both levels are above 20, so the reborn button opens its question at the end. The huge
    // balance and level 99,999 make the numbers on the page wide.
    Profile profile = Player(c.maxed ? 120 : 99'999, 987'654'321'000, talents);
    Open(profile);
    TableDataManager::Language(c.language);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    Step(1);

    const std::string page = std::string(TALENT);
    std::vector<std::string> named = {Panel("Prompt"), Panel("Gain"), Panel("Keep"), Panel("Gems/Text"),
                                      Panel("Button/Label")};
    for (const auto& [entry, level] : talents) {
        named.push_back(Row(entry) + "/Desc");
        named.push_back(Row(entry) + "/Buy/Cost");
        // The check looks at direct children alone, so the buy button needs a call of its own for
        // the price and bar inside it.
        ExpectApartAndInside(Row(entry), Widget<RectTransform>(Row(entry))->CanvasRect());
        ExpectApartAndInside(Row(entry) + "/Buy", Widget<RectTransform>(Row(entry) + "/Buy")->CanvasRect());
    }
    // The list's parent is the page itself, so this walks the texts of the rows and of the reborn
    // panel together.
    ExpectFilledAndFitting(*Find(page + "List")->Parent(), named);
    const Rect pages = Widget<RectTransform>("Canvas/Battle/Pages")->CanvasRect();
    ExpectApartAndInside(page + "List", pages);
    // TALENT ends in a slash, which is cut off here to name the page object itself.
    ExpectApartAndInside(page.substr(0, page.size() - 1), pages);
    ExpectApartAndInside(page + "Reborn", Widget<RectTransform>(page + "Reborn")->CanvasRect());
    ExpectFilledAndFitting(*Find("Canvas/Battle/Tabs/Tab3"), {"Canvas/Battle/Tabs/Tab3/Label"});

    // The tips the page can show, and its confirmation.
    // Each as it shows: a new tip takes the place of the last.
    auto expectTip = [&] {
        EXPECT_EQ(Tips().size(), 1u);
        for (GameObject* canvas = Find("Canvas"); const auto& child : canvas->Children()) {
            // A tip that has been replaced can still be among the canvas's children while marked
            // destroyed, so it is passed over and the live one is measured.
            if (child->Name() == "FloatingTips" && !child->IsDestroyed()) {
                ExpectFilledAndFitting(*child, {});
            }
        }
    };
    // This tip and the next are raised directly, because a profile this rich and at this level
    // would not be refused by the page.
    GameHelper::ShowFloatingTip(Find(BATTLE), LocalText::NEED_MORE_GEMS());
    expectTip();
    GameHelper::ShowFloatingTip(Find(BATTLE), LocalText::REBORN_NEED_GEM());
    expectTip();
    Click(Panel("Gems"));
    expectTip();
    // Opened last and given its steps before measuring, so the title, the question and the confirm
    // label are checked in the language under test.
    Click(Panel("Button"));
    Step(20);
    ExpectFilledAndFitting(*Find(POPUP), {std::string(POPUP) + "/Title", std::string(POPUP) + "/Content",
                                          std::string(POPUP) + "/Confirm/Label"});
}

// Each of the four languages runs twice, once just below the maximum levels and once at them,
// since the two states show different texts.
INSTANTIATE_TEST_SUITE_P(TalentPage, TalentLanguageTest,
                         ::testing::Values(LanguageCase{"English", kLanguage::English, false},
                                           LanguageCase{"EnglishMaxed", kLanguage::English, true},
                                           LanguageCase{"Japanese", kLanguage::Japanese, false},
                                           LanguageCase{"JapaneseMaxed", kLanguage::Japanese, true},
                                           LanguageCase{"Simplified", kLanguage::Simplified, false},
                                           LanguageCase{"SimplifiedMaxed", kLanguage::Simplified, true},
                                           LanguageCase{"Traditional", kLanguage::Traditional, false},
                                           LanguageCase{"TraditionalMaxed", kLanguage::Traditional, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
