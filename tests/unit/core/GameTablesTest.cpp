/*
 * Holds the tables the game ships with to the rules the code relies on. The fixture reads the
 * packed file once and parses it into TableDataManager, whose static state all the tests then
 * read. Two tests cover the texts: they gather keys from the tables, from LocalText and from the
 * source tree, then compare the format slots found in each text with the number of arguments
 * expected for it. The others walk the ball, talent, evolution, boss and achievement rows in table
 * order, so the position of a row matters as much as its values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/LocalText.h"
#include "core/Profile.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/TextFormat.h"
#include "rules/World.h"

namespace fs = std::filesystem;

namespace {

/// Checks the game's own tables, as the build packed them.
class GameTablesTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The parsed tables stay in TableDataManager
    // between tests, so a test here must not parse anything else.
    static void SetUpTestSuite() {
        // Binary mode keeps the bytes as packed; text mode would translate line endings on some
        // platforms.
        std::ifstream in(fs::path(BRICKSTORM_TEST_ASSETS) / "AllTables.bytes", std::ios::binary);
        ASSERT_TRUE(in) << "the packed tables are missing";
        // The stream buffer iterators copy every byte, whitespace included. The parentheses around
        // the first argument stop the line from being read as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TableDataManager::Parse(bytes);
    }
    // Parsing nothing replaces the shared tables, so suites that run later do not see these rows.
    static void TearDownTestSuite() { TableDataManager::Parse({}); }

    // A parse error is reported here before each test, and the assertion keeps the test body from
    // running on rows that did not load.
    void SetUp() override { ASSERT_EQ(TableDataManager::LastError(), ""); }
};

/// The argument indexes a text uses, by slot or by plural choice; -1 stands for a brace that
/// starts neither.
std::set<int> FormatSlots(const std::string& text) {
    // A set, because a text may repeat a slot or place its slots in any order: "{1} of {0}, {1}"
    // gives {0, 1}.
    std::set<int> found;
    // The whole slot is tried before the lone brace, so a well-formed slot is consumed with both
    // its braces. "{0} {1|ball|balls}" gives {0, 1}, while "{}", "{0" and "{0:x}" all give {-1}.
    // Forms may not contain braces or bars, so a slot nested in a plural choice also yields -1.
    static const std::regex pattern(R"(\{(\d+)(?:\|[^{}|]*\|[^{}|]*)?\}|[{}])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it) {
        // Group 1 holds the digits and is unset when the lone brace matched.
        found.insert((*it)[1].matched ? std::stoi((*it)[1].str()) : -1);
    }
    return found;
}

// Builds the set that FormatSlots must return for a text with this many arguments: 0 gives an
// empty set, 3 gives {0, 1, 2}. Comparing whole sets catches a skipped index and a stray brace
// (-1) as well as a wrong count.
std::set<int> Arguments(int count) {
    std::set<int> indexes;
    for (int i = 0; i < count; ++i) {
        indexes.insert(i);
    }
    return indexes;
}

/// Keys named by code: every "sk_..." literal in the source tree.
std::set<std::string> KeysInSource() {
    std::set<std::string> keys;
    // The quotes are part of the match, so a key is found only when it is the entire literal; one
    // joined from pieces at run time is not. Group 1 is the key without its quotes.
    static const std::regex literal("\"(sk_[a-z0-9_]+)\"");
    for (const auto& item : fs::recursive_directory_iterator(fs::path(BRICKSTORM_SOURCE_DIR) / "src")) {
        const std::string extension = item.path().extension().string();
        // Directories come up in the recursive walk too and are passed over here along with other
        // file types.
        if (!item.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream in(item.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it) {
            keys.insert((*it)[1].str());
        }
    }
    return keys;
}

/// Keys named by the tables, with the number of arguments their callers fill in.
std::map<std::string, int> KeysInTables() {
    // Assignment through the map means that when two rows share a key, the last one written sets
    // its argument count.
    std::map<std::string, int> keys;
    for (const BallTableData* ball : TableDataManager::GetRows<BallTableData>(TableDataSheet::Ball)) {
        keys[ball->NameKey()] = 0;
        keys[ball->PrimeNameKey()] = 0;
        // The ball detail fills in the explosion share, the shard share and the corrosion factor.
        bool formatted = ball->Entry() == 1002 || ball->Entry() == 1004 || ball->Entry() == 1006;
        keys[ball->DescriptionKey()] = formatted ? 1 : 0;
    }
    for (const BossTableData* boss : TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss)) {
        keys[boss->NameKey()] = 0;
    }
    for (const TalentTableData* talent : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        // Entry 1005 is expected to use one argument fewer than the other talents in both texts: 1
        // instead of 2 in the description, 0 instead of 1 in the top-level text.
        bool laser = talent->Entry() == 1005;
        keys[talent->DescriptionKey()] = laser ? 1 : 2;
        keys[talent->MaxDescKey()] = laser ? 0 : 1;
    }
    for (const auto* step : TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        keys[step->DescriptionKey()] = 1;
    }
    // The count is taken from the text itself, so a description without slots expects none and any
    // other expects exactly slot 0. A text with {0} and {1} gets 1 here and then fails when its
    // slots are compared with {0}.
    for (const auto* cell : TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        // The detail popup fills in Param0 when the text has one format slot; the tree uses no more.
        keys[cell->DescriptionKey()] =
            FormatSlots(TableDataManager::GetText(cell->DescriptionKey())).empty() ? 0 : 1;
    }
    return keys;
}

/// Arguments that the code passes with its fixed keys; every other fixed key is shown as it stands.
const std::map<std::string, int> CODE_ARGUMENTS = {
    {"sk_time_second", 1},
    {"sk_time_minute", 1},
    {"sk_time_hour", 1},
    {"sk_time_day", 1},
    {"sk_level_n", 1},
    {"sk_offline_content", 1},
    {"sk_fight_refund_content", 1},
    {"sk_ads_content", 1},
    {"sk_speed_x", 3},
    {"sk_power_x", 3},
    {"sk_have_x", 1},
    {"sk_open_level", 1},
    {"sk_next_gem", 1},
    {"sk_gain_n", 1},
    {"sk_reborn_keep_coins", 1},
    {"sk_hold_n", 1},
    {"sk_hold_n_medals", 1},
    {"sk_need_n", 1},
    {"sk_need_n_medals", 1},
    {"sk_achieve_get_gems", 1},
    {"sk_reset_skills_content", 1},
    {"sk_need_n_gold", 1},
    {"sk_add_n_gem", 1},
    {"sk_ability_cure", 2},
    {"sk_ability_limit", 1},
    {"sk_ability_freeze", 2},
    {"sk_ability_shield", 1},
    {"sk_ability_wind", 2},
    {"sk_boss_vs_ball", 2},
};

// A language is checked for missing texts only if it is listed here.
const kLanguage LANGUAGES[] = {kLanguage::English, kLanguage::Japanese, kLanguage::Simplified,
                               kLanguage::Traditional};

// Merges three sources of keys into one map of expected argument counts, then checks each key in
// each language. The order of merging matters: the source scan comes last because it knows no
// counts.
TEST_F(GameTablesTest, EveryKeyOfCodeAndTablesHasFourTextsWithTheCallersArguments) {
    std::map<std::string, int> expected = KeysInTables();
    for (const char* key : LocalText::Keys()) {
        auto it = CODE_ARGUMENTS.find(key);
        // A fixed key without an entry in CODE_ARGUMENTS must have no slots at all, while
        // sk_speed_x, listed with 3, must use {0}, {1} and {2}.
        expected[key] = it == CODE_ARGUMENTS.end() ? 0 : it->second;
    }
    for (const std::string& key : KeysInSource()) {
        // emplace leaves a key that is already present alone. Plain assignment would replace known
        // counts by -1 and switch off their slot check.
        expected.emplace(key, -1);  // arguments unknown here: only the four texts are checked
    }

    const auto& texts = TableDataManager::Texts();
    for (const auto& [key, arguments] : expected) {
        auto it = texts.find(key);
        // A missing key ends the test, so keys after it in map order are not looked at in that
        // run.
        ASSERT_NE(it, texts.end()) << key << " has no texts";
        for (kLanguage language : LANGUAGES) {
            const std::string text = TableDataManager::GetText(key, language);
            EXPECT_FALSE(text.empty()) << key << " is empty in language " << static_cast<int>(language);
            if (arguments >= 0) {
                EXPECT_EQ(FormatSlots(text), Arguments(arguments))
                    << key << " in language " << static_cast<int>(language) << ": \"" << text << "\"";
            }
        }
    }
}

// Walks all the texts in the table, including those no key above refers to. The text at index 0
// serves as the English reference for the rest.
TEST_F(GameTablesTest, EveryTextUsesTheSameFormatSlotsInEveryLanguageAndIsTranslated) {
    for (const auto& [key, languages] : TableDataManager::Texts()) {
        const std::set<int> english = FormatSlots(languages[0]);
        // Checking English is enough, since the loop below requires the same set from the other
        // languages.
        EXPECT_EQ(english.count(-1), 0u) << key << " has a brace that is no format slot";
        for (size_t i = 1; i < languages.size(); ++i) {
            EXPECT_EQ(FormatSlots(languages[i]), english) << key << " in language " << i;
        }
        // A Japanese or Chinese text that equals the English one was not translated; symbols and
        // pure format slots are the same everywhere.
        bool hasWord = std::regex_search(languages[0], std::regex("[A-Za-z]{2,}"));
        // Only texts whose English has two Latin letters in a row are compared: "Coins" is, "x{0}"
        // or "{0}%" is not.
        for (size_t i = 1; i < languages.size() && hasWord; ++i) {
            EXPECT_NE(languages[i], languages[0]) << key << " is not translated in language " << i;
        }
        // Formats each text for real. ChooseForms must run first, because fmt rejects a plural
        // choice such as "{0|ball|balls}". fmt ignores surplus arguments, so three of them serve
        // any text that uses slots 0 to 2, and a slot {3} would throw.
        for (const std::string& text : languages) {
            EXPECT_NO_THROW((void)fmt::format(fmt::runtime(TextFormat::ChooseForms(text, 0)), 1, 2, 3))
                << key << ": \"" << text << "\"";
        }
    }
}

TEST_F(GameTablesTest, BallKindsAreCompleteAndPlayable) {
    // Matched to the rows by position, so the animation of entry 1001 comes first.
    const char* anims[] = {"Normal", "Explode", "Sniper", "Divide", "Lightning", "Plague"};
    const auto balls = TableDataManager::GetRows<BallTableData>(TableDataSheet::Ball);
    // Must stop the test on a mismatch, because the loop indexes anims by row and the last checks
    // read rows 0 and 1.
    ASSERT_EQ(balls.size(), 6u);
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallTableData& ball = *balls[i];
        SCOPED_TRACE(ball.Entry());
        EXPECT_EQ(ball.Entry(), static_cast<int32_t>(1001 + i));
        EXPECT_EQ(ball.Icon(), fmt::format("Ball{}", ball.Entry()));
        EXPECT_EQ(ball.Anim(), anims[i]);
        EXPECT_GE(ball.Color().size(), 4u);
        EXPECT_GE(ball.PrimeMaxLevel(), 5);
        EXPECT_LE(ball.PrimeMaxLevel(), 10);
        EXPECT_GT(ball.Power(), 0);
        EXPECT_GT(ball.PowerAdd(), 0);
        EXPECT_GT(ball.CreateCostMul(), 1.0f);
        EXPECT_GE(ball.PowerCostMul(), 1.1f);
        EXPECT_LE(ball.PowerCostMul(), 1.2f);
        EXPECT_GT(ball.PrimeCostMul(), 1.0f);
        // The first row has no predecessor, and i - 1 would wrap around for an unsigned 0.
        if (i > 0) {
            EXPECT_GT(ball.CreateCost(), balls[i - 1]->CreateCost())
                << "each kind costs more than the one before";
        }
        for (int32_t level = 1; level <= ball.PrimeMaxLevel(); ++level) {
            // Level 1 has the base value and each further level adds one step: a base of 6 with a
            // step of 1 gives 10 at level 5.
            int32_t prime = ball.Prime() + (level - 1) * ball.PrimeAdd();
            // When PrimeSpeed is set, the prime value itself is the speed, so the range of 5 to 12
            // has to hold at every prime level and not just for the Speed column.
            int32_t speed = ball.PrimeSpeed() ? prime : ball.Speed();
            EXPECT_GE(speed, 5);
            EXPECT_LE(speed, 12);
            EXPECT_GE(prime, 1);
        }
    }
    EXPECT_LE(balls[0]->CreateCost(), 10000) << "a new profile can buy its first ball";
    // Integer division rounds down, so a power of 3 would give 75 / 100 = 0 and a power of 4 is
    // the least that passes.
    EXPECT_GT(balls[1]->Power() * 25 / 100, 0) << "an explosion of a new explode ball does damage";
}

TEST_F(GameTablesTest, TalentsStartNeutralAndStayInRange) {
    const auto talents = TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent);
    ASSERT_EQ(talents.size(), 5u);
    // Parameter at level 0 and bounds at the top level, per talent.
    const int32_t start[] = {100, 1, 1, 50, 0};
    // Rows are matched to start by position, and the entry check ties position i to entry 1001 +
    // i.
    for (size_t i = 0; i < talents.size(); ++i) {
        const TalentTableData& talent = *talents[i];
        SCOPED_TRACE(talent.Entry());
        EXPECT_EQ(talent.Entry(), static_cast<int32_t>(1001 + i));
        EXPECT_EQ(talent.Icon(), fmt::format("Talent{}", talent.Entry()));
        ASSERT_GE(talent.ParamAdd(), 1) << "the tables use the additive rule";
        EXPECT_EQ(talent.Param(), start[i]);
        EXPECT_GT(talent.MaxLevel(), 0);
        EXPECT_GT(talent.Cost(), 0);
        EXPECT_GE(talent.CostMul(), 1);
        EXPECT_LT(World::TalentCost(talent.Entry(), talent.MaxLevel()), std::numeric_limits<int32_t>::max())
            << "the top level's price is a real price, not one held at the 32-bit limit";
    }
    const TalentTableData& laser = *talents[4];
    // This row starts at 0, so its levels times its step must make exactly 4, such as 4 levels of
    // 1 or 2 levels of 2.
    EXPECT_EQ(laser.Param() + laser.MaxLevel() * laser.ParamAdd(), 4) << "at most four lasers";
}

// Sorts the 24 cells into 6 columns of 4 and checks each column as a chain in which a cell needs
// the one in the row before it.
TEST_F(GameTablesTest, EvolutionsFillTheGridColumnByColumn) {
    const auto cells = TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution);
    ASSERT_EQ(cells.size(), 24u);
    std::map<int32_t, const EvolutionTableData*> byEntry;
    std::vector<std::vector<const EvolutionTableData*>> columns(6);
    for (const EvolutionTableData* cell : cells) {
        byEntry[cell->Entry()] = cell;
        ASSERT_GE(cell->Column(), 0);
        ASSERT_LT(cell->Column(), 6);
        // The column was asserted to be 0 to 5 just above, which keeps this index inside the
        // vector. Cells keep their table order within a column.
        columns[cell->Column()].push_back(cell);
    }
    EXPECT_EQ(cells.front()->Entry(), 1001);
    EXPECT_EQ(cells.back()->Entry(), 1024);
    std::set<int32_t> goldBreakKinds;
    int64_t treeCost = 0;
    for (int32_t c = 0; c < 6; ++c) {
        ASSERT_EQ(columns[c].size(), 4u) << "column " << c;
        for (int32_t r = 0; r < 4; ++r) {
            const EvolutionTableData& cell = *columns[c][r];
            SCOPED_TRACE(cell.Entry());
            EXPECT_EQ(cell.Row(), r) << "rows of a column come in table order";
            EXPECT_FALSE(cell.Name().empty());
            EXPECT_GE(cell.Cost(), 0);
            treeCost += cell.Cost();
            // A Need of 0 marks the start of a chain; the other rows must name the entry of the
            // cell one row up in the same column.
            if (r == 0) {
                EXPECT_EQ(cell.Need(), 0);
            } else {
                // Asserted before the lookups, because operator[] would insert a null pointer for
                // an unknown entry and the next line would read through it.
                ASSERT_TRUE(byEntry.contains(cell.Need()));
                EXPECT_EQ(byEntry[cell.Need()]->Column(), c);
                EXPECT_EQ(byEntry[cell.Need()]->Row(), r - 1);
            }
        }
        goldBreakKinds.insert(columns[c][0]->Param0());
        // The first cells of the columns are 1001, 1005, 1009 and so on up to 1021.
        EXPECT_EQ(columns[c][0]->Entry(), 1001 + 4 * c) << "the gold-break cells";
    }
    // Six columns must yield six different values, so a ball kind used twice leaves another one
    // out and fails here.
    EXPECT_EQ(goldBreakKinds, (std::set<int32_t>{1001, 1002, 1003, 1004, 1005, 1006}));
    // Medals come only with the first profile and one from each boss.
    const size_t bosses = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).size();
    EXPECT_LE(treeCost, Profile().Medals + static_cast<int64_t>(bosses)) << "the whole tree can be bought";

    // Skills whose value is the row's Param0: each must change something when bought.
    const std::map<int32_t, int32_t> defaults = {{1002, 1}, {1007, 1}, {1010, 0}, {1011, 1},
                                                 {1012, 0}, {1014, 1}, {1019, 0}, {1024, 2}};
    // The comparison is strict: with {1024, 2}, that row needs a Param0 of at least 3.
    for (const auto& [entry, value] : defaults) {
        EXPECT_GT(byEntry[entry]->Param0(), value) << entry;
    }
    // Old shards that split on walls outgrow the bricks that spend them when few are left
    // (a gems level): a field filled with millions. The skill keeps its tap call only.
    EXPECT_EQ(byEntry[1016]->Param0(), 1);
    // These three also have a default of 0 above, so together the checks keep them between 1 and
    // 100.
    for (int32_t percent : {1010, 1012, 1019}) {
        EXPECT_LE(byEntry[percent]->Param0(), 100) << percent;
    }
}

TEST_F(GameTablesTest, BossesGrowHarderAndUseEveryAbility) {
    const auto bosses = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    // New bosses may be added without changing this test. The assertion also guarantees rows for
    // front() and back() below.
    ASSERT_GE(bosses.size(), 12u);
    int32_t abilities[6] = {};
    for (size_t i = 0; i < bosses.size(); ++i) {
        const BossTableData& boss = *bosses[i];
        SCOPED_TRACE(boss.Entry());
        // The icon number follows the row's position, padded to two digits: Boss01 for the first
        // row, Boss12 for the twelfth.
        EXPECT_EQ(boss.Icon(), fmt::format("Boss{:02}", i + 1));
        ASSERT_EQ(boss.Balls().size(), 6u);
        for (int32_t percent : boss.Balls()) {
            EXPECT_GE(percent, 0);
        }
        EXPECT_GE(boss.Lives(), 1);
        EXPECT_LE(boss.Lives(), 5);
        EXPECT_GE(boss.Cost(), 10);
        if (i > 0) {
            // Health and cost must rise with every boss, but lives may repeat, since 12 or more
            // rows cannot rise strictly within 1 to 5.
            EXPECT_GT(boss.Health(), bosses[i - 1]->Health());
            EXPECT_GT(boss.Cost(), bosses[i - 1]->Cost());
            EXPECT_GE(boss.Lives(), bosses[i - 1]->Lives());
        }
        // The order here sets the ability number in the last message of the test: 1 is Mirror, 6
        // is Wind.
        const int32_t values[6] = {boss.Mirror(), boss.Cure(),   boss.Limit(),
                                   boss.Freeze(), boss.Shield(), boss.Wind()};
        for (int a = 0; a < 6; ++a) {
            EXPECT_GE(values[a], 0);
            // Counts the bosses that have the ability, not its strength, so one boss with a value
            // above 0 is enough.
            abilities[a] += values[a] > 0 ? 1 : 0;
        }
    }
    EXPECT_GE(bosses.front()->Health(), 1000);
    // The last boss holds a long fight over its lives (each life's health is an int32).
    EXPECT_GE(static_cast<int64_t>(bosses.back()->Health()) * bosses.back()->Lives(), 100000000);
    for (int a = 0; a < 6; ++a) {
        EXPECT_GT(abilities[a], 0) << "ability " << a + 1 << " is never used";
    }
}

TEST_F(GameTablesTest, EveryCounterHasAQuestSeriesOfRisingSteps) {
    std::map<int32_t, std::vector<const AchievementTableData*>> series;
    for (const auto* step : TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        // Steps keep their table order, so the rising checks below also require the table to list
        // them from low to high.
        series[step->Series()].push_back(step);
    }
    // Twelve different keys, each held to 10 to 21 below, can only be all twelve numbers of that
    // range, so no series is missing.
    ASSERT_EQ(series.size(), 12u);
    for (const auto& [key, steps] : series) {
        SCOPED_TRACE(key);
        EXPECT_GE(key, 10);
        EXPECT_LE(key, 21);
        EXPECT_GE(steps.size(), 3u);
        for (size_t i = 0; i < steps.size(); ++i) {
            const AchievementTableData& step = *steps[i];
            // All steps of a series share one icon, named by the series key: Quest10 to Quest21.
            EXPECT_EQ(step.Icon(), fmt::format("Quest{}", key));
            EXPECT_GT(step.Reward(), 0);
            EXPECT_GT(step.Param0(), 0);
            EXPECT_GT(step.MaxValue(), 0);
            EXPECT_FALSE(step.Id().empty());
            if (step.Param0() >= 100000) {
                EXPECT_TRUE(step.Short()) << "large targets are shown short";
            }
            if (i > 0) {
                // Targets must rise at every step, while the reward may stay the same.
                EXPECT_GT(step.Param0(), steps[i - 1]->Param0());
                EXPECT_GE(step.Reward(), steps[i - 1]->Reward());
            }
        }
    }
}

}  // namespace
