/*
 * Checks that the rules applied after parsing accept the game's own tables and refuse damaged ones
 * with a useful message. A case edits the JSON sources in memory, packs them into bytes, parses
 * those, and then runs TableDataCheck over the loaded tables, so a fault has to get through the
 * parser to reach the check. The loaded tables are global, and the fixture loads the built ones
 * again after each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "BuiltTables.h"
#include "PackedSources.h"
#include "core/TableDataManager.h"
#include "rules/TableDataCheck.h"

namespace {

using nlohmann::json;

// One damaged set of tables: change edits the sources before they are packed, and line is the text
// the check must answer with.
struct TableFault {
    const char* name;
    std::function<void(TableSources&)> change;
    // Searched for inside the answer, so it may be just a part of it; some cases stop at "is
    // outside" and leave the exact range open.
    const char* line;
};

class TableDataCheckTest : public ::testing::TestWithParam<TableFault> {
  protected:
    // Without this the damaged tables would stay loaded for whichever test runs next in the same
    // process.
    void TearDown() override { ParseBuiltTables(); }
};

// An empty string means no fault. This is also the ground for the cases below: a fault in the
// built tables themselves could be reported in place of the planted one.
TEST(TableDataCheckGameTest, TheGamesOwnTablesPass) {
    ParseBuiltTables();
    EXPECT_EQ(TableDataCheck::Check(), "");
}

TEST_P(TableDataCheckTest, RefusesWithOneLineNamingSheetRowAndColumn) {
    const std::vector<uint8_t> bytes = PackSources(GetParam().change);
    ASSERT_FALSE(bytes.empty());
    TableDataManager::Parse(bytes);
    // A fault the parser refuses would leave the check with nothing of its own to find, so such a
    // case belongs elsewhere.
    ASSERT_EQ(TableDataManager::LastError(), "") << "the fault must lie past the parse";
    const std::string fault = TableDataCheck::Check();
    EXPECT_NE(fault.find(GetParam().line), std::string::npos) << fault;
    // The check gives one fault as a single line, even where a case breaks several sheets at once.
    EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
}

// Changes one cell of the row with this entry. On a JSON object, operator[] adds a key that is not
// there, so a misspelled column would leave the real cell as it was and the expected fault would
// not appear.
void Set(TableSources& sources, const std::string& file, int entry, const std::string& column,
         const json& value) {
    SourceRow(sources, file, entry)[column] = value;
}

// Most cases break one cell, row or sheet and quote the row and column to be named. The column
// named is not always the one edited: a ParamAdd of 200 on talent 1004 is reported under MaxLevel,
// because it is the growth up to level 5 that reaches 1050 and passes 1000. When a limit in the
// check changes, the range quoted here has to change with it.
INSTANTIATE_TEST_SUITE_P(
    Faults, TableDataCheckTest,
    ::testing::Values(
        TableFault{"OnlyTexts",
                   [](TableSources& s) {
                       // Removes every sheet but the texts. Several are missing then, and the one
                       // reported is the ball sheet.
                       std::erase_if(s, [](const auto& item) { return item.first != "Localization.json"; });
                   },
                   "BallTableData: the sheet is missing"},
        TableFault{"NoBallRows", [](TableSources& s) { s["Ball.json"]["rows"] = json::array(); },
                   "BallTableData: row 1001 is missing"},
        TableFault{"NoBossRows", [](TableSources& s) { s["Boss.json"]["rows"] = json::array(); },
                   "BossTableData: the sheet has no rows"},
        TableFault{"NoBossSheet", [](TableSources& s) { s.erase("Boss.json"); },
                   "BossTableData: the sheet is missing"},
        TableFault{"NoTalentSheet", [](TableSources& s) { s.erase("Talent.json"); },
                   "TalentTableData: the sheet is missing"},
        TableFault{"NoEvolutionSheet", [](TableSources& s) { s.erase("Evolution.json"); },
                   "EvolutionTableData: the sheet is missing"},
        TableFault{"NoTextSheet", [](TableSources& s) { s.erase("Localization.json"); },
                   "LocalizationTableData: the sheet is missing or empty"},
        TableFault{"MissingFixedText",
                   [](TableSources& s) { RemoveSourceRow(s, "Localization.json", "sk_level_n"); },
                   "LocalizationTableData: text key \"sk_level_n\" is missing"},
        TableFault{"BallPowerAtInt32Top",
                   [](TableSources& s) { Set(s, "Ball.json", 1003, "Power", INT_MAX); },
                   "BallTableData row 1003 column Power: 2147483647 is outside 1..1000000"},
        TableFault{"BallPowerAtInt32Bottom",
                   [](TableSources& s) { Set(s, "Ball.json", 1001, "Power", INT_MIN); },
                   "BallTableData row 1001 column Power: -2147483648 is outside"},
        TableFault{"PriceMultiplierBelowOne",
                   [](TableSources& s) { Set(s, "Ball.json", 1002, "PowerCostMul", 0.5); },
                   "BallTableData row 1002 column PowerCostMul: 0.5 is outside 1..10"},
        TableFault{"HugePrimeSpawnsShardsByTheMillion",
                   [](TableSources& s) { Set(s, "Ball.json", 1004, "Prime", 1000000); },
                   "BallTableData row 1004 column Prime: 1000000 is outside 0..50"},
        TableFault{
            "PrimeGrowsPastItsBoundByTheTopLevel",
            [](TableSources& s) { Set(s, "Ball.json", 1004, "PrimeAdd", 10); },
            "BallTableData row 1004 column PrimeMaxLevel: the prime stat reaches 72 at level 8, above 50"},
        TableFault{"ColorWithoutAlpha",
                   [](TableSources& s) {
                       // Three numbers where the colour also needs its alpha; the fault gives the
                       // number of values found.
                       Set(s, "Ball.json", 1005, "Color", json::array({1, 2, 3}));
                   },
                   "BallTableData row 1005 column Color: 3 values"},
        TableFault{
            "UnknownTextKey", [](TableSources& s) { Set(s, "Ball.json", 1002, "Name", "sk_nothing"); },
            "BallTableData row 1002 column Name: text key \"sk_nothing\" is not in LocalizationTableData"},
        TableFault{"BossLivesAtInt32Bottom",
                   [](TableSources& s) { Set(s, "Boss.json", 1001, "Lives", INT_MIN); },
                   "BossTableData row 1001 column Lives: -2147483648 is outside 1..100"},
        TableFault{"BossHealthZero", [](TableSources& s) { Set(s, "Boss.json", 1002, "Health", 0); },
                   "BossTableData row 1002 column Health: 0 is outside"},
        TableFault{"BossPercentForTooFewKinds",
                   [](TableSources& s) {
                       // Two percentages for six ball kinds. The list must hold one value per
                       // kind, so it has to grow whenever a kind is added.
                       Set(s, "Boss.json", 1003, "Balls", json::array({100, 100}));
                   },
                   "BossTableData row 1003 column Balls: 2 values, needs one per ball kind (6)"},
        TableFault{"MissingTalent", [](TableSources& s) { RemoveSourceRow(s, "Talent.json", 1004); },
                   "TalentTableData: row 1004 is missing"},
        TableFault{
            "BallLimitBeyondWhatPhysicsCarries",
            [](TableSources& s) { Set(s, "Talent.json", 1004, "ParamAdd", 200); },
            "TalentTableData row 1004 column MaxLevel: the parameter reaches 1050 at level 5, above 1000"},
        TableFault{"MoreLasersThanTheFieldHolds",
                   [](TableSources& s) { Set(s, "Talent.json", 1005, "MaxLevel", 9); },
                   "TalentTableData row 1005 column MaxLevel: the parameter reaches 9 at level 9, above 4"},
        TableFault{"EvolutionNeedsAnAbsentNode",
                   [](TableSources& s) { Set(s, "Evolution.json", 1002, "Need", 4242); },
                   "EvolutionTableData row 1002 column Need: 4242 is not another row of the sheet"},
        TableFault{"EvolutionOutsideTheTree",
                   [](TableSources& s) { Set(s, "Evolution.json", 1003, "Column", 6); },
                   "EvolutionTableData row 1003 column Column: 6 is outside 0..5"},
        TableFault{"EndlessShardSplitsByTheMillion",
                   [](TableSources& s) { Set(s, "Evolution.json", 1016, "Param0", 1000000); },
                   "EvolutionTableData row 1016 column Param0: 1000000 is outside 0..20"},
        TableFault{"GoldBreakForNoBallKind",
                   [](TableSources& s) { Set(s, "Evolution.json", 1005, "Param0", 7); },
                   "EvolutionTableData row 1005 column Param0: 7 is outside 1001..1006"},
        TableFault{"NegativeQuestReward",
                   [](TableSources& s) { Set(s, "Achievement.json", 1001, "Reward", -5); },
                   "AchievementTableData row 1001 column Reward: -5 is outside"},
        TableFault{
            "FormatTextWithASlotTooMany",
            [](TableSources& s) { SourceRow(s, "Localization.json", "sk_level_n")["Japanese"] = "{0} {1}"; },
            "LocalizationTableData: text \"sk_level_n\" (Japanese): slot {1} is past the 1 argument(s)"},
        // The evolution popup fills one value into a description with one or two '{'.
        TableFault{"EvolutionTextWithASecondValue",
                   [](TableSources& s) {
                       // The text gets one argument, which is slot {0}, so {1} asks for a second
                       // that is not passed.
                       SourceRow(s, "Localization.json", "sk_evo_crit")["Simplified"] = "{0}% x{1}";
                   },
                   "LocalizationTableData: text \"sk_evo_crit\" (Simplified): slot {1} is past the 1 "
                   "argument(s)"},
        TableFault{
            "EvolutionTextWithAnUnclosedSlot",
            [](TableSources& s) {
                // The brace opens at the very start and has no partner, hence byte 0 in the
                // message.
                SourceRow(s, "Localization.json", "sk_evo_keep_gold")["Japanese"] = "{0 gold";
            },
            "LocalizationTableData: text \"sk_evo_keep_gold\" (Japanese): the slot at byte 0 is not closed"},
        TableFault{"EvolutionTextThePopupCannotShow",
                   [](TableSources& s) {
                       // Each slot here is closed and uses the valid index 0, so neither of the
                       // two rules above applies; it is the number of '{' alone, three against
                       // two, that gets the text refused.
                       SourceRow(s, "Localization.json", "sk_evo_lazy")["English"] = "{0}, {0} and {0}";
                   },
                   "LocalizationTableData: text \"sk_evo_lazy\" (English): 3 '{' where the popup fills two "
                   "at most"}),
    [](const ::testing::TestParamInfo<TableFault>& info) { return info.param.name; });

}  // namespace
