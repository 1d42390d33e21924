#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class UpgradeItemCtrl;
struct Prefab;

/// The upgrade page: prime and power of each ball kind, tap power and laser power, bought for
/// coins. It has no timer of its own: the battle screen calls Init() once and Tick() on every
/// physics tick, also while the page is hidden, so the upgrade prompt mask stays current.
class UpgradePage : public Component {
  public:
    /// The row of the first ball kind, placed by the layout (observed).
    UpgradeItemCtrl* UpgradeItemTemplate = nullptr;
    /// The template the first ball row was built from; the other ball rows are built from it
    /// under the same parent.
    const Prefab* UpgradeItemPrefab = nullptr;
    /// The tap and laser rows, placed by the layout (observed).
    UpgradeItemCtrl* UpgradeItemClick = nullptr;
    UpgradeItemCtrl* UpgradeItemLaser = nullptr;

    /// Makes the ball rows and binds every row's buttons.
    void Init();
    /// Rebuilds every row's texts, bars and prompt bits.
    void Tick();
    void UpgradePrime(int32_t entry);
    void UpgradePower(int32_t entry);
    void UpgradeClick();
    void UpgradeLaser();

    /// The ball rows in kind order (observed).
    const std::vector<UpgradeItemCtrl*>& Balls() const { return _balls; }

  private:
    /// Takes price from the coins, or refuses with a tip; true when paid.
    bool Pay(int64_t price);

    std::vector<UpgradeItemCtrl*> _balls;
};
