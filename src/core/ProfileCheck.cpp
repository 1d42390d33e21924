/*
 * Brings a freshly read profile back into the range the tables and upgrade limits allow, and
 * reports what it had to change. Profile::Check passes each group of members to a local collector
 * that fixes the value and writes a line in the same step. Map entries unknown to the tables are
 * dropped before the loops that look up their rows, and talents are repaired before launchers
 * because the ball limit depends on a talent level. ReadProfileText adds the returned lines to its
 * own, and an empty list there marks a clean text.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/EvolutionTableData.h"
#include "core/FeatureMask.h"
#include "core/KindEntry.h"
#include "core/Profile.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/UpgradeReach.h"

namespace {

constexpr int64_t INT64_TOP = std::numeric_limits<int64_t>::max();
constexpr int32_t INT32_TOP = std::numeric_limits<int32_t>::max();
// A new feature bit has to be added here as well, or Check clears it from each profile it reads.
constexpr int32_t ALL_FEATURES = FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Ball3 |
                                 FeatureMask::Ball4 | FeatureMask::Ball5 | FeatureMask::Ball6 |
                                 FeatureMask::Chart | FeatureMask::Upgrade | FeatureMask::Talent |
                                 FeatureMask::Evolution | FeatureMask::Quest;
constexpr int32_t MAX_EVOLUTION_VALUE = 1;

/// Collects the repairs, each naming the member it changed.
class Repairs {
  public:
    template <class T>
    void Clamp(const std::string& member, T& field, T low, T high) {
        // std::clamp requires low <= high, so callers whose upper bound comes from a table row
        // wrap it in std::max first.
        T repaired = std::clamp(field, low, high);
        if (repaired != field) {
            _lines.push_back(
                fmt::format("{}: {} is outside {}..{}; set to {}", member, field, low, high, repaired));
            field = repaired;
        }
    }
    void Note(std::string line) { _lines.push_back(std::move(line)); }
    // Callable only on an rvalue: it moves the lines out and leaves the collector spent.
    std::vector<std::string> Lines() && { return std::move(_lines); }

  private:
    std::vector<std::string> _lines;
};

/// Drops the entries of map whose key the keep test refuses.
template <class V, class Keep>
void DropUnknown(Repairs& repairs, const char* member, std::map<int32_t, V>& map, const char* reason,
                 Keep keep) {
    for (auto it = map.begin(); it != map.end();) {
        if (keep(it->first)) {
            ++it;
        } else {
            repairs.Note(fmt::format("{}.{}: {}; dropped", member, it->first, reason));
            // erase returns the iterator after the removed entry; the erased one may not be
            // advanced.
            it = map.erase(it);
        }
    }
}

template <class Row>
bool HasRow(const std::string& sheet, int32_t entry) {
    return TableDataManager::GetRow<Row>(sheet, entry) != nullptr;
}

}  // namespace

// Changes the profile in place. An empty result means that no member was touched.
std::vector<std::string> Profile::Check() {
    const UpgradeReach& reach = UpgradeReach::InUse();
    Repairs repairs;
    repairs.Clamp<int64_t>("Timestamp", Timestamp, 0, MAX_TIMESTAMP);
    repairs.Clamp<int32_t>("Level", Level, 1, MAX_LEVEL);
    repairs.Clamp<int64_t>("Coin", Coin, 0, INT64_TOP);
    repairs.Clamp<int64_t>("Gold", Gold, 0, INT64_TOP);
    repairs.Clamp<int64_t>("Gems", Gems, 0, INT64_TOP);
    repairs.Clamp<int64_t>("Medals", Medals, 0, INT64_TOP);
    repairs.Clamp<int32_t>("ClickLevel", ClickLevel, 1, reach.ClickLevel());
    repairs.Clamp<int32_t>("LaserLevel", LaserLevel, 1, reach.LaserLevel());
    auto bosses = static_cast<int32_t>(TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).size());
    // One past the last boss means every boss is beaten.
    repairs.Clamp<int32_t>("BossIndex", BossIndex, 0, bosses);
    // 0 stands for no fight and has no row to look up, so it must be skipped or each ordinary
    // profile would be reported as repaired.
    if (BossFight != 0 && !HasRow<BossTableData>(TableDataSheet::Boss, BossFight)) {
        repairs.Note(fmt::format("BossFight: {} is not a boss of the tables; set to 0", BossFight));
        BossFight = 0;
    }
    if ((Features & ~ALL_FEATURES) != 0) {
        int32_t known = Features & ALL_FEATURES;
        repairs.Note(fmt::format("Features: {} has bits no feature uses; set to {}", Features, known));
        Features = known;
    }

    DropUnknown(repairs, "Talents", Talents, "not a talent of the tables",
                [](int32_t entry) { return HasRow<TalentTableData>(TableDataSheet::Talent, entry); });
    for (auto& [entry, level] : Talents) {
        // The row cannot be null here, because DropUnknown has just removed the talents without
        // one.
        const auto* row = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, entry);
        repairs.Clamp<int32_t>(fmt::format("Talents.{}", entry), level, 0, std::max(0, row->MaxLevel()));
    }
    DropUnknown(repairs, "Evolutions", Evolutions, "not an evolution of the tables",
                [](int32_t entry) { return HasRow<EvolutionTableData>(TableDataSheet::Evolution, entry); });
    for (auto& [entry, value] : Evolutions) {
        repairs.Clamp<int32_t>(fmt::format("Evolutions.{}", entry), value, 0, MAX_EVOLUTION_VALUE);
    }

    DropUnknown(repairs, "Launchers", Launchers, "not a ball kind of the tables",
                [](int32_t entry) { return HasRow<BallTableData>(TableDataSheet::Ball, entry); });
    // Talents must already be clamped here: an inflated talent level would raise the limit and let
    // too many balls through.
    int32_t ballLimit = std::max(0, reach.BallLimit(GetTalentLevel(KindEntry::TALENT_BALLS)));
    int32_t balls = 0;
    // The limit is shared out in key order. With a limit of 10 and counts 6, 7 and 2, the upper
    // bounds are 10, 4 and 0, so the counts become 6, 4 and 0. As no count exceeds what is left,
    // the bound never drops below 0.
    for (auto& [entry, launcher] : Launchers) {
        std::string member = fmt::format("Launchers.{}", entry);
        // The map key wins over the stored Entry, since the rows below are looked up by the key.
        if (launcher.Entry != entry) {
            repairs.Note(
                fmt::format("{}.Entry: {} disagrees with its key; set to {}", member, launcher.Entry, entry));
            launcher.Entry = entry;
        }
        const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
        repairs.Clamp<int32_t>(member + ".Prime", launcher.Prime, 1, std::max(1, row->PrimeMaxLevel()));
        repairs.Clamp<int32_t>(member + ".Power", launcher.Power, 1, reach.PowerLevel(entry));
        // Balls beyond the limit go from the kinds met last, so the first kinds keep theirs.
        repairs.Clamp<int32_t>(member + ".Count", launcher.Count, 0, ballLimit - balls);
        balls += launcher.Count;
    }

    DropUnknown(repairs, "Counters", Counters, "not a counter key",
                [](int32_t key) { return key >= CounterKey::MIN_KEY && key <= CounterKey::MAX_KEY; });
    // Missing counters are not added here; a profile read from text has them from its constructor.
    for (auto& [key, value] : Counters) {
        repairs.Clamp<int64_t>(fmt::format("Counters.{}", key), value, 0, MAX_COUNTER);
    }

    DropUnknown(repairs, "Achievements", Achievements, "not an achievement of the tables", [](int32_t entry) {
        return HasRow<AchievementTableData>(TableDataSheet::Achievement, entry);
    });
    for (auto& [entry, achieve] : Achievements) {
        std::string member = fmt::format("Achievements.{}", entry);
        if (achieve.Entry != entry) {
            repairs.Note(
                fmt::format("{}.Entry: {} disagrees with its key; set to {}", member, achieve.Entry, entry));
            achieve.Entry = entry;
        }
        repairs.Clamp<int32_t>(member + ".Progress", achieve.Progress, 0, INT32_TOP);
    }
    return std::move(repairs).Lines();
}
