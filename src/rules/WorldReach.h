#pragma once

#include <cstdint>

#include "core/UpgradeReach.h"

/// The reach of World's price and talent formulas over the tables parsed now (read at each call):
/// an upgrade level counts while its price can still be paid (below the int64 top) and its
/// value holds in 32 bits.
class WorldReach final : public UpgradeReach {
  public:
    /// No upgrade goes past this: a price that never saturates (a flat table row) still stops here.
    static constexpr int32_t MAX_UPGRADE_LEVEL = 1'000'000;

    int32_t ClickLevel() const override;
    int32_t LaserLevel() const override;
    int32_t PowerLevel(int32_t entry) const override;
    int32_t BallLimit(int32_t talentLevel) const override;

    /// The one reach of the rules, alive for the whole process.
    static const WorldReach& Instance();
};
