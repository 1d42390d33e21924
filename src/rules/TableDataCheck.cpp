/*
 * Checks the loaded tables against the bounds and links the rules count on, and reports the first
 * fault as one line of text, or an empty string when there is none. Check walks the sheets one
 * after another, and each sheet's function hands its findings to a shared Faults, which keeps only
 * the first. Single values are tested before the figures derived from them, so the line names the
 * column at fault and not a consequence of it. CheckSprites is a separate pass over the icon
 * names, the one part that asks the sprite sheet.
 */
#include "rules/TableDataCheck.h"

#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "core/AchievementTableData.h"
#include "core/AssetAddress.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/LocalText.h"
#include "core/LocalizationTableData.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/TextFormat.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

// Bounds of what play can carry. They are wide of the designer's values but keep every
// product the rules take inside 32 bits and every spawn count small enough to simulate.
constexpr int64_t MAX_PRICE = 1'000'000'000;
// The checks pair this with a lower bound of 1, so no price factor can make prices fall from level
// to level.
constexpr float MAX_PRICE_MUL = 10.0f;
constexpr int32_t MAX_TALENT_MUL = 10;
constexpr int32_t MAX_BALL_SPEED = 50;
constexpr int32_t MAX_BALL_POWER = 1'000'000;
/// The prime stat is a speed, a blast radius in ball radii or a shard count per split.
constexpr int32_t MAX_BALL_PRIME = 50;
constexpr int32_t MAX_LEVELS = 100;
constexpr int32_t MAX_BOSS_LIVES = 100;
constexpr int32_t MAX_BOSS_PERCENT = 10'000;
constexpr int32_t MAX_BALL_LIMIT = 1'000;
constexpr int32_t MAX_MEDALS = 1'000;
constexpr int32_t MAX_SKILL = 1'000;
constexpr int32_t MAX_PERCENT = 100;
/// Old shards split into this many at most on a wall bounce.
constexpr int32_t MAX_SHARD_SPLIT = 20;
// The first row of both the talents and the evolutions. Rows are needed without a gap from here
// on, so the five talents are 1001 to 1005.
constexpr int32_t FIRST_ENTRY = 1001;
constexpr int32_t TALENT_COUNT = 5;
// One evolution for each cell of the grid, so a larger grid needs more rows in the sheet.
constexpr int32_t EVOLUTION_COUNT = World::EVOLUTION_COLUMN * World::EVOLUTION_ROW;
constexpr size_t COLOR_BYTES = 4;

/// Offset of the first byte of text that does not belong to well-formed UTF-8, or npos.
size_t BadUtf8At(const std::string& text) {
    // The loop has no step of its own: i moves on by the length of each character, so a length of
    // 0 has to return or the loop would not end. A one-byte character followed by a two-byte one
    // moves i from 0 to 1 to 3. If the second is malformed, the answer is 1. An empty text gives
    // npos.
    for (size_t i = 0; i < text.size();) {
        const size_t length = GameHelper::Utf8Length(text, i);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return std::string::npos;
}

/// Keeps the first fault found; later checks stop once one is kept.
class Faults {
  public:
    bool Clean() const { return _first.empty(); }
    const std::string& First() const { return _first; }

    void Add(const std::string& line) {
        // Callers go on checking after a fault, and whatever they add later is dropped here. An
        // empty line means "no fault", so the result of another check can be passed in as it is.
        if (_first.empty() && !line.empty()) {
            _first = line;
        }
    }
    // Both ends belong to the range. The arguments are 64 bits wide, so a derived figure beyond 32
    // bits is compared and printed whole.
    void Range(const std::string& sheet, int32_t entry, const char* column, int64_t value, int64_t low,
               int64_t high) {
        if (value < low || value > high) {
            Add(fmt::format("{} row {} column {}: {} is outside {}..{}", sheet, entry, column, value, low,
                            high));
        }
    }
    void RangeReal(const std::string& sheet, int32_t entry, const char* column, float value, float low,
                   float high) {
        // Written so that NaN fails too.
        if (!(value >= low && value <= high)) {
            Add(fmt::format("{} row {} column {}: {} is outside {}..{}", sheet, entry, column, value, low,
                            high));
        }
    }
    void Text(const std::string& sheet, int32_t entry, const char* column, const std::string& key) {
        if (!TableDataManager::Texts().contains(key)) {
            Add(fmt::format("{} row {} column {}: text key \"{}\" is not in {}", sheet, entry, column,
                            GameHelper::Printable(key), TableDataSheet::Localization));
        }
    }

    // Used by CheckSprites alone, so Check can run without asking the sprite sheet for a name.
    void SheetSprite(const std::string& sheet, int32_t entry, const char* column, const std::string& name) {
        if (SpriteSheet::GetSprite(AssetAddress::AllSheet, name) == nullptr) {
            Add(fmt::format("{} row {} column {}: sprite \"{}\" is not in {}", sheet, entry, column,
                            GameHelper::Printable(name), AssetAddress::AllSheet));
        }
    }

    void Utf8(const std::string& sheet, int32_t entry, const char* column, const std::string& text) {
        // The offset is counted in bytes, not characters, and starts at 0.
        if (size_t at = BadUtf8At(text); at != std::string::npos) {
            Add(fmt::format("{} row {} column {}: not valid UTF-8 at byte {}", sheet, entry, column, at));
        }
    }

  private:
    std::string _first;
};

/// The plain table of sheet, or nullptr after noting that the game needs it.
const TableDataManager::Table* Needed(Faults& faults, const std::string& sheet) {
    const TableDataManager::Table* table = TableDataManager::GetRawDataTable(sheet);
    // Callers return on null, since NeedEntries takes the table by reference and a missing sheet
    // has no rows to test.
    if (table == nullptr) {
        faults.Add(fmt::format("{}: the sheet is missing", sheet));
    }
    return table;
}

/// Notes every entry of first..first+count-1 the table lacks.
void NeedEntries(Faults& faults, const std::string& sheet, const TableDataManager::Table& table,
                 int32_t first, int32_t count) {
    // Goes upwards, so with several rows missing the lowest number is the one reported.
    for (int32_t entry = first; entry < first + count; ++entry) {
        if (!table.contains(entry)) {
            faults.Add(fmt::format("{}: row {} is missing", sheet, entry));
        }
    }
}

void CheckBalls(Faults& faults) {
    const std::string& sheet = TableDataSheet::Ball;
    const TableDataManager::Table* table = Needed(faults, sheet);
    if (table == nullptr) {
        return;
    }
    NeedEntries(faults, sheet, *table, World::NORMAL_BALL_ENTRY, World::BALL_ENTRY_COUNT);
    for (const BallTableData* row : TableDataManager::GetRows<BallTableData>(sheet)) {
        const int32_t e = row->Entry();
        // Together with NeedEntries this holds the sheet to exactly the known ball kinds: none
        // missing and none added.
        faults.Range(sheet, e, "Entry", e, World::NORMAL_BALL_ENTRY,
                     World::NORMAL_BALL_ENTRY + World::BALL_ENTRY_COUNT - 1);
        faults.Range(sheet, e, "CreateCost", row->CreateCost(), 1, MAX_PRICE);
        faults.RangeReal(sheet, e, "CreateCostMul", row->CreateCostMul(), 1.0f, MAX_PRICE_MUL);
        faults.Range(sheet, e, "Speed", row->Speed(), 1, MAX_BALL_SPEED);
        faults.Range(sheet, e, "Power", row->Power(), 1, MAX_BALL_POWER);
        faults.Range(sheet, e, "PowerAdd", row->PowerAdd(), 0, MAX_BALL_POWER);
        faults.Range(sheet, e, "PowerCost", row->PowerCost(), 1, MAX_PRICE);
        faults.RangeReal(sheet, e, "PowerCostMul", row->PowerCostMul(), 1.0f, MAX_PRICE_MUL);
        faults.Range(sheet, e, "Prime", row->Prime(), 0, MAX_BALL_PRIME);
        faults.Range(sheet, e, "PrimeAdd", row->PrimeAdd(), 0, MAX_BALL_PRIME);
        faults.Range(sheet, e, "PrimeCost", row->PrimeCost(), 1, MAX_PRICE);
        faults.RangeReal(sheet, e, "PrimeCostMul", row->PrimeCostMul(), 1.0f, MAX_PRICE_MUL);
        // At least 1, because the top-level sum below counts the levels above the first.
        faults.Range(sheet, e, "PrimeMaxLevel", row->PrimeMaxLevel(), 1, MAX_LEVELS);
        // Skipped once a fault is known: the sum is worth taking only from values that passed
        // their own tests, and its message would be dropped anyway.
        if (faults.Clean()) {
            // The prime stat grows with every level bought up to the top one.
            const int64_t top = int64_t{row->Prime()} + int64_t{row->PrimeMaxLevel() - 1} * row->PrimeAdd();
            // With Prime 5 and PrimeAdd 3, a PrimeMaxLevel of 16 gives 5 + 15 × 3 = 50, which is
            // still allowed; 17 gives 53 and is reported.
            if (top > MAX_BALL_PRIME) {
                faults.Add(
                    fmt::format("{} row {} column PrimeMaxLevel: the prime stat reaches {} at level {}, "
                                "above {}",
                                sheet, e, top, row->PrimeMaxLevel(), MAX_BALL_PRIME));
            }
        }
        // Only too few values are a fault; more than four pass.
        if (row->Color().size() < COLOR_BYTES) {
            faults.Add(fmt::format("{} row {} column Color: {} values, needs red, green, blue and alpha",
                                   sheet, e, row->Color().size()));
        }
        // Only the encoding is tested here. Whether a sprite of that name exists is left to
        // CheckSprites.
        faults.Utf8(sheet, e, "Icon", row->Icon());
        faults.Utf8(sheet, e, "Anim", row->Anim());
        faults.Text(sheet, e, "PrimeName", row->PrimeNameKey());
        faults.Text(sheet, e, "Name", row->NameKey());
        faults.Text(sheet, e, "Description", row->DescriptionKey());
    }
}

void CheckBosses(Faults& faults) {
    const std::string& sheet = TableDataSheet::Boss;
    const TableDataManager::Table* table = Needed(faults, sheet);
    if (table == nullptr) {
        return;
    }
    // Boss entries need not follow a fixed numbering, as NextBoss picks them by their place in the
    // table. One row is the least the sheet may have.
    if (table->empty()) {
        faults.Add(fmt::format("{}: the sheet has no rows", sheet));
    }
    for (const BossTableData* row : TableDataManager::GetRows<BossTableData>(sheet)) {
        const int32_t e = row->Entry();
        faults.Range(sheet, e, "Cost", row->Cost(), 1, MAX_PRICE);
        // No int32 value lies above the upper bound, so in effect this asks for a health of at
        // least 1.
        faults.Range(sheet, e, "Health", row->Health(), 1, INT32_MAX);
        faults.Range(sheet, e, "Lives", row->Lives(), 1, MAX_BOSS_LIVES);
        // The number of values is tested apart from the values themselves, so a list that is too
        // short is reported even if each of its numbers is in range.
        if (row->Balls().size() != World::BALL_ENTRY_COUNT) {
            faults.Add(fmt::format("{} row {} column Balls: {} values, needs one per ball kind ({})", sheet,
                                   e, row->Balls().size(), World::BALL_ENTRY_COUNT));
        }
        // A value of 0 is allowed, and so are values above 100.
        for (int32_t percent : row->Balls()) {
            faults.Range(sheet, e, "Balls", percent, 0, MAX_BOSS_PERCENT);
        }
        // Abilities are switches: the strengths live in the rules.
        faults.Range(sheet, e, "Mirror", row->Mirror(), 0, 1);
        faults.Range(sheet, e, "Cure", row->Cure(), 0, 1);
        faults.Range(sheet, e, "Limit", row->Limit(), 0, 1);
        faults.Range(sheet, e, "Freeze", row->Freeze(), 0, 1);
        faults.Range(sheet, e, "Shield", row->Shield(), 0, 1);
        faults.Range(sheet, e, "Wind", row->Wind(), 0, 1);
        faults.Utf8(sheet, e, "Icon", row->Icon());
        faults.Text(sheet, e, "Name", row->NameKey());
    }
}

/// Most a talent's parameter may reach, by what the rules do with it.
int64_t TalentParamLimit(int32_t entry) {
    // Talents without a case of their own share the default, and so does an entry that is no known
    // talent, which lets CheckTalents ask for any row.
    switch (entry) {
        case World::TALENT_BALLS:
            return MAX_BALL_LIMIT;
        case World::TALENT_LASER:
            return World::LASER_MAX_COUNT;
        case World::TALENT_GREEDY:
            // A percentage of the coins of a brick.
            return int64_t{MAX_SKILL} * 100;
        default:
            return MAX_SKILL;
    }
}

void CheckTalents(Faults& faults) {
    const std::string& sheet = TableDataSheet::Talent;
    const TableDataManager::Table* table = Needed(faults, sheet);
    if (table == nullptr) {
        return;
    }
    NeedEntries(faults, sheet, *table, FIRST_ENTRY, TALENT_COUNT);
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(sheet)) {
        const int32_t e = row->Entry();
        faults.Range(sheet, e, "Cost", row->Cost(), 1, MAX_PRICE);
        faults.Range(sheet, e, "CostMul", row->CostMul(), 1, MAX_TALENT_MUL);
        faults.Range(sheet, e, "MaxLevel", row->MaxLevel(), 1, MAX_LEVELS);
        faults.Range(sheet, e, "Param", row->Param(), 0, TalentParamLimit(e));
        // ParamAdd may not be negative and ParamMul not below 1. The test of the top level below
        // relies on that: a parameter that could shrink might peak at a level in between.
        faults.Range(sheet, e, "ParamAdd", row->ParamAdd(), 0, TalentParamLimit(e));
        faults.Range(sheet, e, "ParamMul", row->ParamMul(), 1, MAX_TALENT_MUL);
        // NeedEntries does not rule out extra rows, so the entry is tested before the rules are
        // asked about it. As with the balls, a known fault makes the derived figure pointless.
        if (faults.Clean() && e >= FIRST_ENTRY && e < FIRST_ENTRY + TALENT_COUNT) {
            // Both growth rules only rise, so the top level bounds every level.
            const int64_t top = World::TalentParam(e, row->MaxLevel());
            if (top > TalentParamLimit(e)) {
                faults.Add(
                    fmt::format("{} row {} column MaxLevel: the parameter reaches {} at level {}, above {}",
                                sheet, e, top, row->MaxLevel(), TalentParamLimit(e)));
            }
        }
        faults.Utf8(sheet, e, "Icon", row->Icon());
        faults.Text(sheet, e, "Description", row->DescriptionKey());
        faults.Text(sheet, e, "MaxDesc", row->MaxDescKey());
    }
}

// The values one evolution's Param0 may take, with both low and high included.
struct EvolutionParam {
    int32_t entry;
    int32_t low;
    int32_t high;
};

/// The evolutions whose Param0 the skills take, with the range each may hold.
const std::vector<EvolutionParam>& EvolutionParams() {
    // Built at the first call and kept. Rows bounded by the normal and the plague ball hold a ball
    // kind, the others an amount. The lower bound decides whether 0 passes: it does for 1012 but
    // not for 1014. An evolution that is not listed gets no test of its Param0, so one whose
    // parameter comes into use needs a line here.
    static const std::vector<EvolutionParam> params = {
        {1001, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1002, 1, MAX_SKILL},
        {1005, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1007, 1, MAX_PERCENT},
        {1009, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1010, 0, MAX_PERCENT},
        {1011, 1, MAX_PERCENT},
        {1012, 0, MAX_PERCENT},
        {1013, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1014, 1, MAX_PERCENT},
        {1016, 0, MAX_SHARD_SPLIT},
        {1017, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1019, 0, MAX_PERCENT},
        {1021, World::NORMAL_BALL_ENTRY, World::PLAGUE_BALL_ENTRY},
        {1024, 1, MAX_PERCENT},
    };
    return params;
}

void CheckEvolutions(Faults& faults) {
    const std::string& sheet = TableDataSheet::Evolution;
    const TableDataManager::Table* table = Needed(faults, sheet);
    if (table == nullptr) {
        return;
    }
    NeedEntries(faults, sheet, *table, FIRST_ENTRY, EVOLUTION_COUNT);
    for (const EvolutionTableData* row : TableDataManager::GetRows<EvolutionTableData>(sheet)) {
        const int32_t e = row->Entry();
        // Column and Row count from 0, so the highest value is one less than the size of the grid.
        faults.Range(sheet, e, "Column", row->Column(), 0, World::EVOLUTION_COLUMN - 1);
        faults.Range(sheet, e, "Row", row->Row(), 0, World::EVOLUTION_ROW - 1);
        // A free cell is fine: the tree must cost no more medals than the bosses give.
        faults.Range(sheet, e, "Cost", row->Cost(), 0, MAX_MEDALS);
        // A Need of 0 stands for no condition. A row that names itself is refused because
        // PlayerActions::Evolve wants the needed evolution owned first, so it would stay Locked
        // for good. A Need that names no row could never be met either.
        if (row->Need() != 0 && (row->Need() == e || !table->contains(row->Need()))) {
            faults.Add(fmt::format("{} row {} column Need: {} is not another row of the sheet", sheet, e,
                                   row->Need()));
        }
        for (const EvolutionParam& param : EvolutionParams()) {
            // Entries are listed once each, so at most one range applies to a row.
            if (param.entry == e) {
                faults.Range(sheet, e, "Param0", row->Param0(), param.low, param.high);
            }
        }
        // Tested as plain text; unlike the description, it is not looked up as a text key.
        faults.Utf8(sheet, e, "Name", row->Name());
        faults.Text(sheet, e, "Description", row->DescriptionKey());
    }
}

void CheckAchievements(Faults& faults) {
    const std::string& sheet = TableDataSheet::Achievement;
    for (const AchievementTableData* row : TableDataManager::GetRows<AchievementTableData>(sheet)) {
        const int32_t e = row->Entry();
        faults.Range(sheet, e, "MaxValue", row->MaxValue(), 1, INT32_MAX);
        // The medal bound serves for gems here, since ClaimQuestStep pays Reward in gems. A step
        // that pays 0 is allowed.
        faults.Range(sheet, e, "Reward", row->Reward(), 0, MAX_MEDALS);
        faults.Utf8(sheet, e, "Id", row->Id());
        faults.Utf8(sheet, e, "Icon", row->Icon());
        faults.Text(sheet, e, "Description", row->DescriptionKey());
    }
}

void CheckTexts(Faults& faults) {
    if (TableDataManager::Texts().empty()) {
        faults.Add(fmt::format("{}: the sheet is missing or empty", TableDataSheet::Localization));
        // Without any texts, each key looked up below would be missing too, so the sheet itself is
        // reported and the rest skipped.
        return;
    }
    // Named in the order in which a row's texts are stored, and used only for the message. A
    // further language needs its name added here, as the loop below takes one name for each text.
    const char* columns[] = {"English", "Japanese", "Simplified", "Traditional"};
    for (const auto& row : TableDataManager::TextRows()) {
        const auto& text = static_cast<const LocalizationTableData&>(*row);
        faults.Utf8(TableDataSheet::Localization, text.Entry(), "Key", text.Key());
        // The lookup throws for an unknown key, so it counts on Texts holding the key of every row
        // in TextRows.
        const std::vector<std::string>& texts = TableDataManager::Texts().at(text.Key());
        for (size_t i = 0; i < texts.size(); ++i) {
            faults.Utf8(TableDataSheet::Localization, text.Entry(), columns[i], texts[i]);
        }
    }
    // These keys are asked for by the code and not by a table, so the sheet checks would not
    // notice that one is missing.
    for (const char* key : LocalText::Keys()) {
        if (!TableDataManager::Texts().contains(key)) {
            faults.Add(fmt::format("{}: text key \"{}\" is missing", TableDataSheet::Localization, key));
        }
    }
    // Comes last, so a missing or damaged text is reported before the formats are looked at.
    faults.Add(TextFormat::Check());
}

}  // namespace

std::string TableDataCheck::Check() {
    Faults faults;
    // The texts go first because the later checks look their keys up in them. If the localization
    // sheet is missing, the report says so and does not blame the first ball's name.
    CheckTexts(faults);
    CheckBalls(faults);
    CheckBosses(faults);
    CheckTalents(faults);
    CheckEvolutions(faults);
    CheckAchievements(faults);
    return faults.First();
}

std::string TableDataCheck::CheckSprites() {
    // Starts with an empty Faults, so a missing sprite is reported whatever Check found before.
    // The order of the loops decides which one is named when several are missing: balls, bosses,
    // talents, then achievements.
    Faults faults;
    for (const BallTableData* row : TableDataManager::GetRows<BallTableData>(TableDataSheet::Ball)) {
        faults.SheetSprite(TableDataSheet::Ball, row->Entry(), "Icon", row->Icon());
    }
    for (const BossTableData* row : TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss)) {
        faults.SheetSprite(TableDataSheet::Boss, row->Entry(), "Icon", row->Icon());
    }
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        faults.SheetSprite(TableDataSheet::Talent, row->Entry(), "Icon", row->Icon());
    }
    for (const AchievementTableData* row :
         TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        faults.SheetSprite(TableDataSheet::Achievement, row->Entry(), "Icon", row->Icon());
    }
    return faults.First();
}
