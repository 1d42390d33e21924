#pragma once

#include <cstdint>

/// How far play can raise the upgrades a profile holds under the tables and the price rules; the
/// profile check holds a loaded save to it. The rules know the formulas and sit above the save,
/// so they hand their reach in at start-up, before the first profile is read.
class UpgradeReach {
  public:
    virtual ~UpgradeReach() = default;

    /// Highest tap level play can reach.
    virtual int32_t ClickLevel() const = 0;
    /// Highest laser level play can reach.
    virtual int32_t LaserLevel() const = 0;
    /// Highest power level of ball kind entry, a kind of the tables.
    virtual int32_t PowerLevel(int32_t entry) const = 0;
    /// Most balls the ball-count talent allows at talentLevel.
    virtual int32_t BallLimit(int32_t talentLevel) const = 0;

    /// Makes reach the one the profile check uses (observed: it outlives every load).
    static void Use(const UpgradeReach* reach);
    /// The reach in use. Throws std::logic_error when none was handed in: a save read without
    /// it would be held to no bound at all.
    static const UpgradeReach& InUse();
};
