#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "rules/PlayerActions.h"

class BulkBuyCtrl;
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
    /// The ×1 / ×10 / Max selector the buttons follow; one level a press without it (observed).
    BulkBuyCtrl* Bulk = nullptr;

    /// Makes the ball rows and binds every row's buttons.
    void Init();
    /// Rebuilds every row's texts, bars and prompt bits.
    void Tick();
    /// Each buys up to most levels one by one, each at its own price, while the coins (and the
    /// prime's maximum) allow; one sound for the lot. Nothing bought for want of coins shows the
    /// tip; a prime at its maximum does nothing.
    ActionResult UpgradePrime(int32_t entry, int32_t most = 1);
    ActionResult UpgradePower(int32_t entry, int32_t most = 1);
    ActionResult UpgradeClick(int32_t most = 1);
    ActionResult UpgradeLaser(int32_t most = 1);

    /// The ball rows in kind order (observed).
    const std::vector<UpgradeItemCtrl*>& Balls() const { return _balls; }

  private:
    /// The click of a purchase made, or the tip and error of one refused for want of coins.
    ActionResult Confirm(ActionResult result);
    /// How many levels a press asks for.
    int32_t Most() const;

    std::vector<UpgradeItemCtrl*> _balls;
};
