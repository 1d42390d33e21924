#pragma once

#include <cstdint>
#include <vector>

class LaserSystemCtrl;
class FieldContext;

/// The lasers that run along the field's edges, one per laser talent level up to four: building
/// them on their tracks, their power and the player's pause toggle. Part of MonoWorld, which
/// owns it.
class LaserRack {
  public:
    explicit LaserRack(const FieldContext& context);

    /// Builds the laser of that track (0..3); any other index does nothing.
    void CreateLaser(int32_t index);
    /// The laser talent rose: the running lasers start their tracks again and one more joins.
    void AddForTalent();
    /// Every laser takes the laser power of the profile.
    void RefreshPower();
    /// Stops every laser where it is, or starts them again.
    void TogglePause();

    /// The lasers in creation order (observed; children of the field's object).
    const std::vector<LaserSystemCtrl*>& Lasers() const { return _lasers; }

  private:
    const FieldContext& _context;
    std::vector<LaserSystemCtrl*> _lasers;
    bool _pause = false;
};
