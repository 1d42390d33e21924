/*
 * Turns table rows, upgrade levels and talents into prices, ball power, speed and limits. Prices
 * run through one float formula that saturates at the int64 range, while values use integer sums
 * and products cut back to 32 bits. The profile is only read here: its launcher, click and laser
 * levels feed the value formulas, and the talent parameter is multiplied in last.
 */
#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/World.h"

namespace {

const BallTableData* BallRow(int32_t entry) {
    const BallTableData* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    if (row == nullptr) {
        spdlog::error("No ball row for entry {}", entry);
    }
    return row;
}

/// floor(mul ^ exponent * base), every step in single precision, then truncated to int64.
int64_t Price(float mul, int32_t exponent, int32_t base) {
    // The exponent is the target level minus 2 for upgrades, so ClickPowerCost(2) is the bare 20
    // and ClickPowerCost(3) is floor(1.1 * 20) = 22. Floats carry 24 significant bits, so large
    // prices move in coarse steps, and switching to double would change them.
    float value = std::floor(std::pow(mul, static_cast<float>(exponent)) * static_cast<float>(base));
    // 2^63 is exact as a float; past it (or NaN) the price cannot be held, so nobody can pay it.
    constexpr float LIMIT = 9223372036854775808.0f;
    if (!(value < LIMIT)) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value < -LIMIT) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

/// The 32-bit result of a sum or product taken without overflow checks (modular since C++20).
int32_t To32(int64_t value) {
    return static_cast<int32_t>(value);
}

Launcher LauncherOf(int32_t entry) {
    const auto& launchers = GameData::TheProfile().Launchers;
    auto it = launchers.find(entry);
    // Returns a copy. A kind the profile lacks reads as a fresh launcher and is not inserted into
    // the map.
    return it == launchers.end() ? Launcher(entry) : it->second;
}

int32_t PowerTalent() {
    return World::TalentParam(World::TALENT_POWER,
                              GameData::TheProfile().GetTalentLevel(World::TALENT_POWER));
}

}  // namespace

int64_t World::BallCost(int32_t entry, int32_t count) {
    const BallTableData* row = BallRow(entry);
    // The count is the exponent itself, so count 0 costs the base price and each further ball
    // multiplies it once more.
    return row == nullptr ? 0 : Price(row->CreateCostMul(), count, row->CreateCost());
}

int64_t World::BallPowerCost(int32_t entry, int32_t power) {
    const BallTableData* row = BallRow(entry);
    return row == nullptr ? 0 : Price(row->PowerCostMul(), To32(int64_t{power} - 2), row->PowerCost());
}

int64_t World::BallPrimeCost(int32_t entry, int32_t prime) {
    const BallTableData* row = BallRow(entry);
    return row == nullptr ? 0 : Price(row->PrimeCostMul(), To32(int64_t{prime} - 2), row->PrimeCost());
}

int64_t World::ClickPowerCost(int32_t level) {
    return Price(CLICK_COST_MUL, To32(int64_t{level} - 2), CLICK_COST);
}

int64_t World::LaserPowerCost(int32_t level) {
    return Price(LASER_COST_MUL, To32(int64_t{level} - 2), LASER_COST);
}

int32_t World::BallPowerValue(int32_t entry, int32_t power) {
    const BallTableData* row = BallRow(entry);
    if (row == nullptr) {
        return 0;
    }
    // Level 1 is the bare table value and each level above adds PowerAdd: with Power 5 and
    // PowerAdd 3, level 4 gives 5 + 3 * 3 = 14. Each step is widened to 64 bits first, because
    // signed 32-bit overflow would be undefined.
    return To32(int64_t{row->Power()} + To32(To32(int64_t{power} - 1) * int64_t{row->PowerAdd()}));
}

int32_t World::BallPrimeValue(int32_t entry, int32_t prime) {
    const BallTableData* row = BallRow(entry);
    if (row == nullptr) {
        return 0;
    }
    return To32(int64_t{row->Prime()} + To32(To32(int64_t{prime} - 1) * int64_t{row->PrimeAdd()}));
}

int32_t World::BallPrime(int32_t entry) {
    return BallPrimeValue(entry, LauncherOf(entry).Prime);
}

int32_t World::BallPower(int32_t entry) {
    return To32(int64_t{BallPowerValue(entry, LauncherOf(entry).Power)} * PowerTalent());
}

float World::BallSpeed(int32_t entry) {
    const BallTableData* row = BallRow(entry);
    if (row == nullptr) {
        return 0.0f;
    }
    // For rows flagged PrimeSpeed the prime value replaces the table speed, so raising the prime
    // makes those balls faster.
    int32_t base = row->PrimeSpeed() ? BallPrime(entry) : row->Speed();
    int32_t talent = TalentParam(TALENT_SPEED, GameData::TheProfile().GetTalentLevel(TALENT_SPEED));
    return static_cast<float>(To32(int64_t{base} * talent));
}

int32_t World::ClickPower() {
    return To32(int64_t{GameData::TheProfile().ClickLevel} * PowerTalent());
}

int32_t World::LaserPower() {
    return To32(int64_t{GameData::TheProfile().LaserLevel} * PowerTalent());
}

int32_t World::BallMaxCount() {
    return TalentParam(TALENT_BALLS, GameData::TheProfile().GetTalentLevel(TALENT_BALLS));
}
