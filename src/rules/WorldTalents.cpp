/*
 * Turns a talent's table row and level into its effect value and its price. Both share one row
 * fetch, which logs an unknown entry, and both then answer 0 for it; growth by a factor goes
 * through one saturating power. The greedy bonus is the effect at the profile's current level,
 * divided by 100 as integers.
 */
#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "rules/World.h"

namespace {

const TalentTableData* TalentRow(int32_t entry) {
    const TalentTableData* row = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, entry);
    if (row == nullptr) {
        spdlog::error("No talent row for entry {}", entry);
    }
    return row;
}

/// round(mul ^ exponent * base) in single precision, halves to even. A result beyond int32
/// saturates: the data asked for more than a 32-bit value can hold.
int32_t RoundedPower(int32_t mul, int32_t exponent, int32_t base) {
    float value = std::nearbyint(std::pow(static_cast<float>(mul), static_cast<float>(exponent)) *
                                 static_cast<float>(base));
    constexpr float LIMIT = 2147483648.0f;
    // Written as a negation so that NaN, such as an overflowed power times a base of 0, also
    // returns here and never reaches the cast.
    if (!(value < LIMIT)) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < -LIMIT) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t World::TalentParam(int32_t entry, int32_t level) {
    const TalentTableData* row = TalentRow(entry);
    if (row == nullptr) {
        return 0;
    }
    // An increment of 1 or more selects linear growth: Param 100 and ParamAdd 20 give 160 at level
    // 3.
    if (row->ParamAdd() >= 1) {
        // 32-bit sum and product without overflow checks (modular conversion).
        return static_cast<int32_t>(int64_t{row->Param()} +
                                    static_cast<int32_t>(int64_t{level} * int64_t{row->ParamAdd()}));
    }
    return RoundedPower(row->ParamMul(), level, row->Param());
}

int32_t World::TalentCost(int32_t entry, int32_t level) {
    const TalentTableData* row = TalentRow(entry);
    if (row == nullptr) {
        return 0;
    }
    // Level 1 costs exactly Cost: with CostMul 2 and Cost 50, level 4 gives 2^3 * 50 = 400.
    return RoundedPower(row->CostMul(), static_cast<int32_t>(int64_t{level} - 1), row->Cost());
}

int32_t World::BrickGreedy() {
    return TalentParam(TALENT_GREEDY, GameData::TheProfile().GetTalentLevel(TALENT_GREEDY)) / 100;
}
