/*
 * Drives the evolution page as a player would: most tests boot a profile, open the fourth tab, tap
 * widgets by their path, and then compare what the page shows with the profile, the stored save,
 * sounds and tips. The grid, the detail popup, the boss summon and the skill reset share the one
 * profile, so a purchase in the popup has to recolour cells, and a boss fight has to block a
 * reset. Later tests run the same actions from a script, and check every text in four languages
 * for leftover slots, fit and overlap. A profile's skills and boss index are set before the boot
 * where the page must start from them.
 */
#include <fmt/format.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "app/SimScript.h"
#include "battle/MonoBoss.h"
#include "core/CC.h"
#include "core/EvolutionTableData.h"
#include "core/FeatureMask.h"
#include "core/LocalText.h"
#include "core/NotificationName.h"
#include "core/ObjectName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "platform/Prefab.h"
#include "rules/Wallet.h"
#include "ui/EvolutionDetailCtrl.h"
#include "ui/EvolutionPage.h"
#include "ui/ManualPopupCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "unit/platform/LogCapture.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/PayloadRecorder.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* PAGE = "Canvas/Battle/Pages/Evolution";
constexpr const char* DETAIL = "Canvas/PopupRoot/EvolutionDetailPopup";
constexpr const char* STANDARD = "Canvas/PopupRoot/StandardPopup";
constexpr Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};

// Paths on the page are given relative to its root.
std::string At(const std::string& child) {
    return std::string(PAGE) + "/" + child;
}

// Column and row both count from 0, and row 0 is the top cell.
std::string CellPath(int32_t column, int32_t row) {
    return At("Grid/Column" + std::to_string(column) + "/Cell" + std::to_string(row));
}

// The row is dereferenced unchecked, so the entry must exist in the table. Entries run down one
// column and then the next: 1001 + column * 4 + row, so column 1, row 0 is 1005.
const EvolutionTableData& Row(int32_t entry) {
    return *TableDataManager::GetRow<EvolutionTableData>(TableDataSheet::Evolution, entry);
}

// The text comes from the language tables at run time, so fmt cannot check it while compiling and
// needs the runtime wrapper.
std::string Format(const std::string& text, const std::string& value) {
    return fmt::format(fmt::runtime(text), value);
}

class EvolutionPageTest : public PagesFixture {
  protected:
    /// A player at level 25 with the evolution tab, gold and medals.
    static Profile Player(int64_t gold, int64_t medals) {
        Profile profile;
        profile.Level = 25;
        profile.Features =
            FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Talent | FeatureMask::Evolution;
        profile.Gold = gold;
        profile.Medals = medals;
        return profile;
    }

    /// Boots and opens the evolution page.
    void Open(const Profile& profile) {
        Boot(profile);
        Click("Canvas/Battle/Tabs/Tab4");
        Step(1);
    }

    static EvolutionPage* ThePage() { return Widget<EvolutionPage>(PAGE); }

    /// The colour of a cell's button picture, after checking its label has the same.
    static Color CellColor(int32_t column, int32_t row) {
        const Color image = Widget<Image>(CellPath(column, row))->Color();
        // A mismatch is recorded without ending the test, and the picture's colour is still
        // returned for the caller's own check.
        EXPECT_EQ(Widget<Text>(CellPath(column, row) + "/Label")->Color(), image) << column << "," << row;
        return image;
    }

    /// Opens the detail popup of a cell by tapping it.
    static void OpenCell(int32_t column, int32_t row) {
        Click(CellPath(column, row));
        Step(1);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(Shown(DETAIL));
    }
};

TEST_F(EvolutionPageTest, TheGridShowsEveryColumnsFourSkillsTopDownColouredByState) {
    Profile profile = Player(0, 0);
    profile.SetEvolutionValue(1001, 1);  // column 0: row 0 evolved, so row 1 is open
    Open(profile);
    for (int32_t column = 0; column < World::EVOLUTION_COLUMN; ++column) {
        for (int32_t row = 0; row < World::EVOLUTION_ROW; ++row) {
            const std::string cell = CellPath(column, row);
            ASSERT_TRUE(Shown(cell)) << cell;
            // The last cell, column 5, row 3, gives 1001 + 20 + 3 = 1024.
            EXPECT_EQ(TextAt(cell + "/Label"), Row(1001 + column * 4 + row).Name()) << cell;
            EXPECT_NE(Widget<Image>(cell)->Sprite(), nullptr) << cell;
        }
    }
    // Cyan is evolved, white can be evolved next, dark gray waits for the cell above it. The top
    // cell of a column waits for nothing, so column 1 starts white.
    EXPECT_EQ(CellColor(0, 0), CYAN);
    EXPECT_EQ(CellColor(0, 1), Colors::White);
    EXPECT_EQ(CellColor(0, 2), CC::DARK_GRAY);
    EXPECT_EQ(CellColor(1, 0), Colors::White);
    EXPECT_EQ(CellColor(1, 1), CC::DARK_GRAY);
    // Columns side by side, rows top down, all inside the page.
    const Rect first = Widget<RectTransform>(CellPath(0, 0))->CanvasRect();
    const Rect right = Widget<RectTransform>(CellPath(1, 0))->CanvasRect();
    const Rect below = Widget<RectTransform>(CellPath(0, 1))->CanvasRect();
    EXPECT_GT(right.x, first.x + first.width);
    EXPECT_FLOAT_EQ(right.y, first.y);
    // y grows upwards on the canvas, so the lower cell's top edge must lie under the upper cell's
    // y.
    EXPECT_LT(below.y + below.height, first.y);
    const Rect page = Widget<RectTransform>(PAGE)->CanvasRect();
    // The bottom right cell is the one furthest out on both sides, so its right and lower edges
    // stand for the whole grid.
    const Rect last = Widget<RectTransform>(CellPath(5, 3))->CanvasRect();
    EXPECT_LE(last.x + last.width, page.x + page.width);
    EXPECT_GE(last.y, page.y);
}

TEST_F(EvolutionPageTest, TheLabelsTheNextSummonsPriceAndTheMedalsShowAndTheBarFollowsTheGoldEveryTick) {
    Profile profile = Player(2000, 3);
    profile.BossIndex = 2;  // boss 1003 costs 16000
    Open(profile);
    EXPECT_EQ(TextAt(At("Summon/Label")), LocalText::SUMMON());
    EXPECT_EQ(TextAt(At("Manual/Label")), LocalText::MANUAL());
    EXPECT_EQ(TextAt(At("Reset/Label")), LocalText::RESET());
    EXPECT_EQ(TextAt(At("Cost/Text")), Format(LocalText::NEED_N(), GameHelper::ShortNumber(16000)));
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 3));
    EXPECT_TRUE(Shown(At("Summon")));
    EXPECT_FALSE(Shown(At("Leave")));

    auto* fill = Widget<Image>(At("Cost/Bar/Fill"));
    // 2000 of 16000 fills an eighth of the bar.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 2000.0f / 16000.0f);
    EXPECT_EQ(fill->Color(), CC::COST_LACK);
    GameData::TheProfile().Gold = 12000;
    // The gold is set directly on the profile and nothing is announced, so the bar can only catch
    // up on the next tick.
    Step(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    GameData::TheProfile().Gold = 16000;
    Step(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->Color(), CC::COST_FULL);

    // The medals label catches up when the wallet announces a change.
    Wallet::Add(Money::Medals, 6);
    // There is no tick before this check: the label has to change during Wallet::Add itself.
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 9));
}

TEST_F(EvolutionPageTest, AfterTheLastBossTheCostIsEmptyAndTheBarFull) {
    Profile profile = Player(0, 0);
    // The index counts from 0, as index 2 stands for boss 1003, so 16 is past boss 1016.
    profile.BossIndex = 16;
    Open(profile);
    EXPECT_EQ(TextAt(At("Cost/Text")), "");
    EXPECT_EQ(ThePage()->Cost(), 0);
    // With a price of 0 there is no share of gold to work out; the bar must be full even though
    // the player holds none.
    EXPECT_FLOAT_EQ(Widget<Image>(At("Cost/Bar/Fill"))->FillAmount(), 1.0f);
    EXPECT_EQ(Widget<Image>(At("Cost/Bar/Fill"))->Color(), CC::COST_FULL);
    // Nothing to summon: no fight, no sound, no tip.
    AudioManager::Instance().StopAllSound();
    Click(At("Summon"));
    EXPECT_FALSE(World::BossFighting());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(EvolutionPageTest, SummonPaysTheGoldAndSwapsInLeaveWhichEndsTheFightWithoutAMedal) {
    Open(Player(2999, 0));  // boss 1001 costs 3000
    AudioManager::Instance().StopAllSound();
    Click(At("Summon"));
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(GameData::TheProfile().Gold, 2999);
    EXPECT_EQ(Tips(), std::vector<std::string>{LocalText::NEED_MORE_GOLD()});
    EXPECT_TRUE(Playing("UI_Error"));

    // Two more than the price, so that the exact amount taken shows in what is left.
    GameData::TheProfile().Gold = 3002;
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();
    Click(At("Summon"));
    ASSERT_TRUE(World::BossFighting());
    ASSERT_NE(Field()->Boss(), nullptr);
    EXPECT_EQ(Field()->Boss()->Data().Entry(), 1001);
    EXPECT_EQ(GameData::TheProfile().Gold, 2);
    EXPECT_EQ(Saved()["Gold"].get<int64_t>(), 2);
    // Only asks for at least one save, since starting a fight may save more than once.
    EXPECT_GT(GameHelper::SaveCount(), saves);
    EXPECT_TRUE(Playing("UI_Click"));
    EXPECT_FALSE(Shown(At("Summon")));
    EXPECT_TRUE(Shown(At("Leave")));

    // A second summon in the fight does nothing at all.
    GameData::TheProfile().Gold = 100;
    AudioManager::Instance().StopAllSound();
    // The button is hidden during a fight, so the page is called directly. 100 gold would not pay
    // for the boss either, so the answer Fighting also shows that the fight is checked before the
    // gold.
    EXPECT_EQ(ThePage()->Summon(), ActionResult::Fighting);
    EXPECT_EQ(GameData::TheProfile().Gold, 100);
    EXPECT_TRUE(Sounds().empty());

    Click(At("Leave"));
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(Field()->Boss(), nullptr);
    EXPECT_EQ(GameData::TheProfile().Medals, 0);
    // Leaving does not move on to the next boss: the same one stays next in line.
    EXPECT_EQ(GameData::TheProfile().BossIndex, 0);
    EXPECT_TRUE(Shown(At("Summon")));
    EXPECT_FALSE(Shown(At("Leave")));
    // No fight to leave: the level is not rebuilt for nothing.
    EXPECT_EQ(ThePage()->Leave(), ActionResult::NotFighting);
}

TEST_F(EvolutionPageTest, ABeatenBossBringsSummonBackWithTheNextPriceAndTheMedalAndAReebornEndsTheFight) {
    Open(Player(4000, 0));
    Click(At("Summon"));
    ASSERT_TRUE(World::BossFighting());
    // Ends the fight as a win without dealing any damage. The win moves the index to the second
    // boss, whose price is 8000, and brings one medal.
    World::FinishBoss();
    EXPECT_TRUE(Shown(At("Summon")));
    EXPECT_FALSE(Shown(At("Leave")));
    EXPECT_EQ(TextAt(At("Cost/Text")), Format(LocalText::NEED_N(), GameHelper::ShortNumber(8000)));
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 1));

    GameData::TheProfile().Gold = 8000;
    Click(At("Summon"));
    ASSERT_TRUE(Shown(At("Leave")));
    // A rebirth ends the fight by another way than winning or leaving, and the page has to swap
    // its buttons back here too.
    World::Reborn();
    EXPECT_TRUE(Shown(At("Summon")));
    EXPECT_FALSE(Shown(At("Leave")));
}

TEST_F(EvolutionPageTest, AFreeCellSaysFreeRatherThanNoMedals) {
    Open(Player(0, 0));
    OpenCell(0, 0);
    Step(20);
    // Makes sure that the cost really is 0 before the wording for it is tested.
    ASSERT_EQ(Row(1001).Cost(), 0);
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Cost"), "Free");
}

TEST_F(EvolutionPageTest, TheDetailOfAnAffordableCellBuysItSavesItAndOpensTheCellBelow) {
    Profile profile = Player(0, 3);
    // The skill above must be evolved, or the cell would be locked and the popup would offer no
    // purchase.
    profile.SetEvolutionValue(1001, 1);
    Open(profile);
    OpenCell(0, 1);  // Giant Killer: one medal, x{0} with 5
    Step(20);
    const EvolutionTableData& giant = Row(1002);
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Name"), giant.Name());
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Desc"),
              fmt::format(fmt::runtime(giant.Description()), giant.Param0()));
    // The check before it formats the same table text, so it would also pass if that text had lost
    // its slot. Looking for the digit shows that the value is really there.
    EXPECT_NE(TextAt(std::string(DETAIL) + "/Desc").find('5'), std::string::npos);
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Cost"), TextFormat::Format(LocalText::NEED_N_MEDALS(), 1));
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Prompt"), "");
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Evolute/Label"), LocalText::EVOLUTE());
    EXPECT_EQ(TextAt(std::string(DETAIL) + "/Close/Label"), LocalText::CLOSE());
    ASSERT_TRUE(Shown(std::string(DETAIL) + "/Evolute"));
    EXPECT_TRUE(Widget<Button>(std::string(DETAIL) + "/Evolute")->Interactable());

    // The recorder must exist before the tap, because it can only hear what is posted afterwards.
    PayloadRecorder<EvolutionTableData> evolved(NotificationName::NotifyEvolute);
    const int64_t saves = GameHelper::SaveCount();
    Click(std::string(DETAIL) + "/Evolute");
    EXPECT_EQ(GameData::TheProfile().Medals, 2);
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1002), 1);
    EXPECT_EQ(Saved()["Evolutions"]["1002"].get<int32_t>(), 1);
    EXPECT_EQ(Saved()["Medals"].get<int64_t>(), 2);
    EXPECT_GT(GameHelper::SaveCount(), saves);
    // The skill's effect has to be in force at once, with the 5 from the table, and not only after
    // the next boot.
    EXPECT_EQ(GameData::GiantKiller(), 5);
    // Guards the access to the first payload on the next line.
    ASSERT_EQ(evolved.Payloads.size(), 1u);
    EXPECT_EQ(evolved.Payloads[0].Entry(), giant.Entry());
    EXPECT_TRUE(Playing("UI_Click"));
    EXPECT_FALSE(Shown(DETAIL));
    // One purchase changes two cells: the bought one turns cyan and the one below opens. The cell
    // after that still waits.
    EXPECT_EQ(CellColor(0, 1), CYAN);
    EXPECT_EQ(CellColor(0, 2), Colors::White);
    EXPECT_EQ(CellColor(0, 3), CC::DARK_GRAY);
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 2));
}

TEST_F(EvolutionPageTest, EvolvingTheLastRowChangesOnlyItsOwnCell) {
    Profile profile = Player(0, 2);
    // Evolves the three upper skills of column 0, which leaves 1004 at the bottom as the one to
    // buy.
    for (int32_t entry = 1001; entry <= 1003; ++entry) {
        profile.SetEvolutionValue(entry, 1);
    }
    Open(profile);
    OpenCell(0, 3);
    Click(std::string(DETAIL) + "/Evolute");
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1004), 1);
    EXPECT_EQ(CellColor(0, 3), CYAN);
    // Entry 1005 follows 1004 but is the top of the next column, not a cell below. It was open
    // before and must look the same, and the cell under it must stay locked.
    EXPECT_EQ(CellColor(1, 0), Colors::White);
    EXPECT_EQ(CellColor(1, 1), CC::DARK_GRAY);
}

struct DetailCase {
    const char* name;
    int32_t column;
    int32_t row;
    int64_t medals;
    // The button is hidden when the skill is evolved or locked, and shown when only medals are
    // missing.
    bool evoluteShown;
    // Whether the button reacts to taps, which is kept apart from being shown: a hidden one still
    // counts as usable, and only a lack of medals turns it off.
    bool evoluteUsable;
    Color promptColor;
};

// The fixture already derives from the framework's Test class, so the parameter comes from the
// plain interface. TestWithParam would bring in Test a second time.
class DetailStateTest : public EvolutionPageTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailStateTest, ACellThatCannotBeBoughtSaysWhyAndItsEvoluteDoesNothing) {
    const DetailCase& c = GetParam();
    Profile profile = Player(0, c.medals);
    // With only the top skill evolved, column 0 holds all three states: row 0 is evolved, row 1 is
    // open and row 2 is locked.
    profile.SetEvolutionValue(1001, 1);
    Open(profile);
    OpenCell(c.column, c.row);
    const std::string prompt = std::string(DETAIL) + "/Prompt";
    const EvolutionTableData& data = Row(1001 + c.column * 4 + c.row);
    std::string expected;
    // A shown button leaves the medals as the only obstacle. Otherwise the skill is either evolved
    // already, or locked, and then the prompt names the skill it needs.
    if (c.evoluteShown) {
        expected = LocalText::NOT_ENOUGH_MEDALS();
    } else if (GameData::TheProfile().GetEvolutionValue(data.Entry()) > 0) {
        expected = LocalText::EVOLVED();
    } else {
        expected = Format(LocalText::NEED_N(), Row(data.Need()).Name());
    }
    EXPECT_EQ(TextAt(prompt), expected);
    EXPECT_EQ(Widget<Text>(prompt)->Color(), c.promptColor);
    EXPECT_EQ(Shown(std::string(DETAIL) + "/Evolute"), c.evoluteShown);
    auto* evolute = Widget<EvolutionDetailCtrl>(DETAIL);
    EXPECT_EQ(Widget<Button>(std::string(DETAIL) + "/Evolute")->Interactable(), c.evoluteUsable);

    // Even when called, the buy checks again and does nothing.
    const Profile before = GameData::TheProfile();
    evolute->Evolute();
    // Medals and skills are both compared with the copy, so neither a payment without a skill nor
    // a skill without a payment gets through.
    EXPECT_EQ(GameData::TheProfile().Medals, before.Medals);
    EXPECT_EQ(GameData::TheProfile().Evolutions, before.Evolutions);
    EXPECT_TRUE(Shown(DETAIL));
    Click(std::string(DETAIL) + "/Close");
    EXPECT_FALSE(Shown(DETAIL));
}

// Evolved and Locked have 5 medals, more than enough, so their prompts cannot come from a lack of
// them. ShortOfMedals has 0 where the skill costs 1.
INSTANTIATE_TEST_SUITE_P(
    States, DetailStateTest,
    ::testing::Values(DetailCase{"Evolved", 0, 0, 5, false, true, EvolutionDetailCtrl::EVOLVED_COLOR},
                      DetailCase{"Locked", 0, 2, 5, false, true, EvolutionDetailCtrl::LOCKED_COLOR},
                      DetailCase{"ShortOfMedals", 0, 1, 0, true, false,
                                 EvolutionDetailCtrl::NOT_ENOUGH_COLOR}),
    [](const auto& info) { return info.param.name; });

TEST_F(EvolutionPageTest, ResetIsRefusedInAFightWithNothingToResetOrShortOfGoldEachWithItsTip) {
    Profile profile = Player(0, 0);
    Open(profile);
    AudioManager::Instance().StopAllSound();
    Click(At("Reset"));
    // back() is the newest tip, which belongs to the tap just made.
    EXPECT_EQ(Tips().back(), LocalText::NO_RESETTABLE_SKILLS());
    EXPECT_TRUE(Playing("UI_Error"));

    GameData::TheProfile().SetEvolutionValue(1001, 1);  // free
    GameData::TheProfile().SetEvolutionValue(1002, 1);  // one medal: 500 gold
    // One short of the price of the reset.
    GameData::TheProfile().Gold = 499;
    Click(At("Reset"));
    EXPECT_EQ(Tips().back(), Format(LocalText::NEED_N_GOLD(), GameHelper::ShortNumber(500)));
    EXPECT_FALSE(Shown(STANDARD));

    // Now there are skills to reset and gold to pay for it, so the fight is the only reason left
    // to refuse.
    GameData::TheProfile().Gold = 510;
    // Starts a fight without going through the page or paying for it, so the 510 gold can be
    // checked unchanged below.
    World::CreateBoss(1001);
    Click(At("Reset"));
    EXPECT_EQ(Tips().back(), LocalText::RESET_SKILLS_WHEN_BOSS());
    EXPECT_FALSE(Shown(STANDARD));
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1001), 1);
    EXPECT_EQ(GameData::TheProfile().Gold, 510);
}

TEST_F(EvolutionPageTest, AConfirmedResetTakesTheGoldRefundsTheMedalsSavesAndRecolorsTheGrid) {
    Profile profile = Player(2100, 1);
    for (int32_t entry : {1001, 1002, 1003}) {  // 0 + 1 + 1 medals: 1000 gold
        profile.SetEvolutionValue(entry, 1);
    }
    Open(profile);
    ASSERT_EQ(CellColor(0, 2), CYAN);
    AudioManager::Instance().StopAllSound();
    Click(At("Reset"));
    EXPECT_TRUE(Playing("UI_Click"));
    Step(20);
    ASSERT_TRUE(Shown(STANDARD));
    EXPECT_EQ(TextAt(std::string(STANDARD) + "/Title"), LocalText::RESET_SKILLS());
    EXPECT_EQ(TextAt(std::string(STANDARD) + "/Content"),
              Format(LocalText::RESET_SKILLS_CONTENT(), GameHelper::ShortNumber(1000)));
    // Asking costs nothing; the gold is taken on the confirmation.
    EXPECT_EQ(GameData::TheProfile().Gold, 2100);

    BusRecorder bus({NotificationName::NotifyResetSkills});
    Click(std::string(STANDARD) + "/Confirm");
    // 2100 - 1000 gold is left, and the 2 medals spent come back on top of the 1 held, which makes
    // 3.
    EXPECT_EQ(GameData::TheProfile().Gold, 1100);
    EXPECT_EQ(GameData::TheProfile().Medals, 3);
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1002), 0);
    // The effects must go together with the skills: the value is back at 0 without a new boot.
    EXPECT_EQ(GameData::KeepGold(), 0);
    EXPECT_EQ(Saved()["Medals"].get<int64_t>(), 3);
    EXPECT_EQ(Saved()["Gold"].get<int64_t>(), 1100);
    EXPECT_EQ(bus.Received.size(), 1u);
    EXPECT_FALSE(Shown(STANDARD));
    // After the reset only the top cell is open, and every cell below it waits again.
    EXPECT_EQ(CellColor(0, 0), Colors::White);
    EXPECT_EQ(CellColor(0, 1), CC::DARK_GRAY);
    EXPECT_EQ(CellColor(0, 2), CC::DARK_GRAY);
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 3));
}

TEST_F(EvolutionPageTest, AResetConfirmedAfterTheGoldRanShortIsRefusedWithItsTipAndChangesNothing) {
    Profile profile = Player(500, 0);
    profile.SetEvolutionValue(1001, 1);  // free
    profile.SetEvolutionValue(1002, 1);  // one medal: 500 gold
    Open(profile);
    // The gold is exactly the price, so the question is asked and the refusal can only come later.
    Click(At("Reset"));
    Step(20);
    ASSERT_TRUE(Shown(STANDARD));

    // The gold went while the question was open.
    GameData::TheProfile().Gold = 499;
    const int64_t saves = GameHelper::SaveCount();
    AudioManager::Instance().StopAllSound();
    Click(std::string(STANDARD) + "/Confirm");
    // Confirming checks the gold again instead of relying on the check made when the question
    // opened.
    EXPECT_EQ(Tips().back(), Format(LocalText::NEED_N_GOLD(), GameHelper::ShortNumber(500)));
    EXPECT_TRUE(Playing("UI_Error"));
    EXPECT_EQ(GameData::TheProfile().Gold, 499);
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1001), 1);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
}

TEST_F(EvolutionPageTest, TheMedalHelpTipsAndTheManualOpensOverALightMask) {
    Open(Player(0, 0));
    AudioManager::Instance().StopAllSound();
    Click(At("MedalTips"));
    EXPECT_EQ(Tips(), std::vector<std::string>{LocalText::HOW_TO_GET_MEDAL()});
    EXPECT_TRUE(Playing("UI_Click"));

    AudioManager::Instance().StopAllSound();
    Click(At("Manual"));
    ASSERT_TRUE(Shown("Canvas/PopupRoot/ManualPopup"));
    EXPECT_NE(Widget<ManualPopupCtrl>("Canvas/PopupRoot/ManualPopup"), nullptr);
    EXPECT_TRUE(Playing("UI_Click"));
    EXPECT_EQ(Widget<Image>("Canvas/PopupRoot/Mask")->Color().a, PopupRootCtrl::DEFAULT_ALPHA);
    // No tick has run since the tap, so the popup is still growing to its full size.
    EXPECT_LT(Find("Canvas/PopupRoot/ManualPopup")->LocalScale().x, 1.0f);
    // Not modal: a tap on the mask closes it.
    Input::PressFinger({20.0f, 20.0f});
    // The finger has to be down for one whole frame before it is lifted, or the tap would not be
    // seen.
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    Release();
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
}

TEST_F(EvolutionPageTest, ScriptActionsGoThroughThePageWithThePlayersRefusals) {
    // Three whole columns, nine medals: 4500 gold to reset, more than the first boss's 3000.
    Profile profile = Player(3005, 0);
    for (int32_t entry = 1001; entry <= 1012; ++entry) {
        profile.SetEvolutionValue(entry, 1);
    }
    // The page is left closed on purpose, as the script has to reach it while another tab is in
    // front.
    Boot(profile);
    std::istringstream in(
        "at 0 reset-skills\n"
        "at 0 summon\n"
        "at 0 summon\n"
        "at 0 reset-skills\n"
        "at 0 leave\n"
        "at 0 leave\n"
        "at 0 summon\n");
    SimScript script = SimScript::Parse(in, "script");
    {
        LogCapture log;
        // All seven lines are due at 0, so this one call runs them in their order, each on the
        // state the line before it left behind.
        script.RunDue(0.0);
        // Every refusal is logged with its line and reason, none passes as done.
        const std::vector<std::string> warnings = log.Lines("warning");
        ASSERT_EQ(warnings.size(), 5u);
        EXPECT_EQ(warnings[0], "script line 1: refused, not enough gold");
        EXPECT_EQ(warnings[1], "script line 3: refused, a boss fight is running");
    }
    // 3005 gold is short of 4500, so the first reset fails. The summon pays 3000 and leaves 5. A
    // second summon and a reset meet the running fight, the first leave ends it, the second finds
    // none, and the last summon has only 5 gold. That makes five refusals, as many as the warnings
    // above.
    const std::vector<ActionResult> expected = {
        ActionResult::NeedGold, ActionResult::Done,        ActionResult::Fighting, ActionResult::Fighting,
        ActionResult::Done,     ActionResult::NotFighting, ActionResult::NeedGold};
    EXPECT_EQ(script.Results(), expected);
    EXPECT_EQ(GameData::TheProfile().Gold, 5);
    // The page that was never opened still shows the right button when it is.
    Click("Canvas/Battle/Tabs/Tab4");
    EXPECT_TRUE(Shown(At("Summon")));
    EXPECT_FALSE(Shown(At("Leave")));
    EXPECT_EQ(Tips().back(), LocalText::NEED_MORE_GOLD());

    GameData::TheProfile().Gold = 4600;
    std::istringstream reset("at 0 reset-skills\n");
    SimScript confirmed = SimScript::Parse(reset, "script");
    confirmed.RunDue(0.0);
    EXPECT_EQ(confirmed.Results(), std::vector<ActionResult>{ActionResult::Done});
    // 4600 - 4500 = 100.
    EXPECT_EQ(GameData::TheProfile().Gold, 100);
    EXPECT_EQ(GameData::TheProfile().Medals, 9);
    // A reset from a script is carried out at once, without the question a player has to confirm.
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
}

TEST_F(EvolutionPageTest, AScriptClicksTheTabACellAndEvoluteByTheirPaths) {
    Boot(Player(0, 1));
    std::istringstream in(
        "at 0 click Canvas/Battle/Tabs/Tab4\n"
        "at 0.1 click Canvas/Battle/Pages/Evolution/Grid/Column2/Cell0\n"
        "at 0.6 click Canvas/PopupRoot/EvolutionDetailPopup/Evolute\n");
    SimScript script = SimScript::Parse(in, "script");
    // The script is given the time since the start, and then the game moves one tick. The loop has
    // to run past 0.6 seconds, or the last click would never be made.
    for (int32_t tick = 0; tick < 50; ++tick) {
        script.RunDue(static_cast<double>(tick) * GameLoop::FIXED_DELTA);
        Step(1);
    }
    // Column 2, row 0 is entry 1001 + 2 * 4 = 1009.
    EXPECT_EQ(GameData::TheProfile().GetEvolutionValue(1009), 1);
    EXPECT_EQ(GameData::TheProfile().Medals, 1) << "the first cell of a column is free";
    EXPECT_EQ(CellColor(2, 0), CYAN);
}

TEST_F(EvolutionPageTest, ASwitchOfLanguageRedrawsThePage) {
    Open(Player(0, 4));
    TableDataManager::Language(kLanguage::Japanese);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    // No tick runs after the post, so the page must redraw its texts while handling the
    // notification.
    EXPECT_EQ(TextAt(At("Summon/Label")), LocalText::SUMMON());
    EXPECT_EQ(TextAt(At("Manual/Label")), TableDataManager::GetText("sk_manual", kLanguage::Japanese));
    EXPECT_EQ(TextAt(At("Medals")), fmt::format(fmt::runtime(LocalText::HOLD_N_MEDALS()), 4));
    // The checks above read the texts through the current language and would pass if everything
    // had stayed English. This one shows that the language really changed.
    EXPECT_NE(
        TextAt(At("Medals")),
        fmt::format(fmt::runtime(TableDataManager::GetText("sk_hold_n_medals", kLanguage::English)), 4));
}

class EvolutionLanguageTest : public EvolutionPageTest, public ::testing::WithParamInterface<kLanguage> {
  protected:
    /// Every text shown under path: none empty where a key was read, no key name, no slot left.
    static void ExpectFilled(const std::string& path) {
        // Finds a slot that was never filled, such as {0}.
        static const std::regex SLOT("\\{[0-9]+\\}");
        std::vector<std::string> texts;
        Collect(Find(path), path, texts);
        for (const std::string& line : texts) {
            EXPECT_FALSE(std::regex_search(line, SLOT)) << line;
            // Keys of the language tables begin with sk_, so finding this on screen means that a
            // key was shown in place of its text. The line holds the widget's path too, so no
            // object on it may have sk_ in its name.
            EXPECT_EQ(line.find("sk_"), std::string::npos) << line;
        }
    }

    static void Collect(GameObject* object, const std::string& path, std::vector<std::string>& texts) {
        ASSERT_NE(object, nullptr) << path;
        // A hidden object is skipped with everything under it, because its texts are not on screen
        // and may not be filled yet.
        if (!object->ActiveSelf()) {
            return;
        }
        if (const auto* text = object->GetComponent<Text>()) {
            // The path goes in front of the text so that a failure says which widget it came from.
            texts.push_back(path + ": '" + text->Value() + "'");
        }
        for (const auto& child : object->Children()) {
            Collect(child.get(), path + "/" + child->Name(), texts);
        }
    }

    void ExpectFits(const std::string& path) {
        for (const std::string& misfit : fit.Misfits(*Find(path))) {
            // Each misfit becomes a failure of its own and the loop goes on, so one run lists them
            // all.
            ADD_FAILURE() << misfit;
        }
    }

    /// The shown direct children of path that overlap one another.
    static void ExpectNoOverlap(const std::string& path) {
        std::vector<std::pair<std::string, Rect>> shown;
        for (const auto& child : Find(path)->Children()) {
            auto* rect = child->GetComponent<RectTransform>();
            if (child->ActiveSelf() && rect != nullptr) {
                shown.emplace_back(child->Name(), rect->CanvasRect());
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once and no child with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& a = shown[i].second;
                const Rect& b = shown[j].second;
                // Two boxes are apart if one ends before the other begins, sideways or up and
                // down. Touching edges count as apart: a box from 0 to 10 and one starting at 10
                // do not overlap.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << path << ": " << shown[i].first << " overlaps " << shown[j].first;
            }
        }
    }

    TextFit fit;
};

TEST_P(EvolutionLanguageTest, EveryTextOfThePageAndItsPopupsIsFilledAndFitsWithoutOverlap) {
    // Widths can only be measured with the real font, so without it the test stops here instead of
    // passing or failing on wrong sizes.
    ASSERT_TRUE(fit.Ready()) << "the window's font " << TextCache::FONT_PATH << " is missing";
    Profile profile = Player(123'456, 2);
    for (int32_t entry : {1001, 1002, 1005}) {
        profile.SetEvolutionValue(entry, 1);
    }
    Options options;
    options.Language = GetParam();
    // Stored before the boot, which reads the options; the check after Open confirms that the
    // language was taken from there.
    KeyValueStore::Instance().SetString(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    Open(profile);
    ASSERT_EQ(TableDataManager::Language(), GetParam());
    // An empty text has neither a slot nor a key name in it, so ExpectFilled lets it pass. Labels
    // that must say something are therefore checked by name.
    for (const char* label : {"Summon/Label", "Manual/Label", "Reset/Label", "Cost/Text", "Medals"}) {
        EXPECT_FALSE(TextAt(At(label)).empty()) << label;
    }
    ExpectFilled(PAGE);
    ExpectFits(PAGE);
    ExpectNoOverlap(PAGE);

    // Every cell's detail: evolved, available and affordable, locked, short of medals.
    for (int32_t column = 0; column < World::EVOLUTION_COLUMN; ++column) {
        for (int32_t row = 0; row < World::EVOLUTION_ROW; ++row) {
            // Opens the popup through the page's own method, for each cell in turn whatever its
            // state.
            ThePage()->Evolute(column, row);
            Step(20);
            // The prompt is left out because it is rightly empty for a cell the player can buy.
            for (const char* part : {"/Name", "/Desc", "/Cost", "/Close/Label"}) {
                EXPECT_FALSE(TextAt(std::string(DETAIL) + part).empty()) << column << "," << row << part;
            }
            ExpectFilled(DETAIL);
            ExpectFits(DETAIL);
            ExpectNoOverlap(DETAIL);
            // Each popup is closed before the next cell opens its own.
            Click(std::string(DETAIL) + "/Close");
        }
    }

    Click(At("Reset"));
    Step(20);
    // The reset costs 500 for the one medal in the three skills, which the 123456 gold covers, so
    // the question comes up instead of a refusal.
    ASSERT_TRUE(Shown(STANDARD));
    ExpectFilled(STANDARD);
    ExpectFits(STANDARD);
    Click(std::string(STANDARD) + "/Close");

    // The tips of every refusal, each one as it shows (a new tip takes the place of the last).
    auto expectTip = [&] {
        EXPECT_EQ(Tips().size(), 1u);
        for (const auto& child : Find("Canvas")->Children()) {
            // Tips hang directly under the canvas, so they are found by their component rather
            // than a fixed path. A replaced tip may still be in the list while it is being
            // destroyed, and is passed over.
            if (child->GetComponent<FloatingTipsCtrl>() != nullptr && !child->IsDestroyed()) {
                ExpectFilled("Canvas/" + child->Name());
                ExpectFits("Canvas/" + child->Name());
            }
        }
    };
    // Without gold both the reset and the summon are refused, each with a tip of its own.
    GameData::TheProfile().Gold = 0;
    Click(At("Reset"));
    expectTip();
    Click(At("Summon"));
    expectTip();
    Click(At("MedalTips"));
    expectTip();
    // The fight comes last, because from here on a reset is refused for the fight and no longer
    // for the gold.
    World::CreateBoss(1001);
    Click(At("Reset"));
    expectTip();
}

// Each language runs as a test of its own, named after it, so a failure shows at once which
// translation is at fault.
INSTANTIATE_TEST_SUITE_P(Languages, EvolutionLanguageTest,
                         ::testing::Values(kLanguage::English, kLanguage::Japanese, kLanguage::Simplified,
                                           kLanguage::Traditional),
                         [](const auto& info) { return LanguageName(info.param); });

}  // namespace
