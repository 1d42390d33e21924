#include "rules/WorldReach.h"

#include <functional>
#include <limits>

#include "core/BallTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/World.h"

namespace {

constexpr int64_t INT64_TOP = std::numeric_limits<int64_t>::max();
constexpr int32_t INT32_TOP = std::numeric_limits<int32_t>::max();

/// The highest level whose price is below the int64 top and whose value holds in 32 bits. Prices
/// grow with the level, so a binary search finds the edge.
int32_t ReachableLevel(const std::function<int64_t(int32_t)>& price,
                       const std::function<int64_t(int32_t)>& value) {
    int32_t low = 1;
    int32_t high = WorldReach::MAX_UPGRADE_LEVEL;
    auto fits = [&](int32_t level) { return price(level) < INT64_TOP && value(level) <= INT32_TOP; };
    while (low < high) {
        int32_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

int64_t LevelValue(int32_t level) {
    return level;
}

}  // namespace

int32_t WorldReach::ClickLevel() const {
    return ReachableLevel(World::ClickPowerCost, LevelValue);
}

int32_t WorldReach::LaserLevel() const {
    return ReachableLevel(World::LaserPowerCost, LevelValue);
}

int32_t WorldReach::PowerLevel(int32_t entry) const {
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    if (row == nullptr) {
        return 1;
    }
    // The value in 64 bits: the bound is where the 32-bit power would stop holding it.
    return ReachableLevel(
        [entry](int32_t level) { return World::BallPowerCost(entry, level); },
        [row](int32_t level) { return int64_t{row->Power()} + (level - int64_t{1}) * row->PowerAdd(); });
}

int32_t WorldReach::BallLimit(int32_t talentLevel) const {
    return World::TalentParam(World::TALENT_BALLS, talentLevel);
}

const WorldReach& WorldReach::Instance() {
    static const WorldReach reach;
    return reach;
}
