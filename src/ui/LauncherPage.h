#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "rules/PlayerActions.h"

class BulkBuyCtrl;
class MonoBrick;
class LauncherItemCtrl;
class RectTransform;
struct NotifyCreateBrick;
struct Prefab;

/// The ball shop: one row per ball kind to buy, inspect and remove balls, the first-play finger
/// until three bricks are destroyed (pointing at a brick still standing, the lowest near the
/// middle), and the unlocking of each kind by the first ball bought of the kind before it.
/// Buying and removing only change the profile and tell the field; a removal is confirmed first.
class LauncherPage : public Component {
  public:
    /// The row of the first kind, placed by the layout (observed).
    LauncherItemCtrl* LauncherItemTemplate = nullptr;
    /// The template the first row was built from; the rows of the other kinds are built from it
    /// under the same parent.
    const Prefab* LauncherItemPrefab = nullptr;
    /// The first-play hint (observed).
    RectTransform* Finger = nullptr;
    /// The ×1 / ×10 / Max selector the buy buttons follow; one ball a press without it (observed).
    BulkBuyCtrl* Bulk = nullptr;

    /// The finger grows to FINGER_SCALE over FINGER_SECONDS, then starts over with a "Ding".
    static constexpr float FINGER_SCALE = 1.28f;
    static constexpr float FINGER_SECONDS = 1.28f;
    static constexpr const char* REMOVE_TITLE_KEY = "sk_remove_ball";
    static constexpr const char* REMOVE_CONTENT_KEY = "sk_remove_ball_content";

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    /// Buys a ball of kind entry: the ball limit first, then the price.
    ActionResult CreateBall(int32_t entry);
    /// Buys up to most balls of kind entry one by one, each at its own price, while the limit
    /// and the coins allow; one sound for the lot, and the next kind unlocked. Nothing bought is
    /// refused with its tip as a single purchase is.
    ActionResult CreateBalls(int32_t entry, int32_t most);
    /// Opens the detail popup of kind entry.
    void DetailBall(int32_t entry);
    /// Asks whether to remove a ball of kind entry, which gives nothing back; nothing when it has
    /// none. The popup's confirm removes it.
    ActionResult DeleteBall(int32_t entry);
    /// The finger while nothing is unlocked; the buy and remove buttons of unlocked kinds.
    void InitFeatures();
    /// Unlocks kind entry (1001..1006) once, with a prompt on its row, and saves.
    void UnlockFeature(int32_t entry);

    /// The rows in kind order: Items()[i] shows kind 1001 + i (observed).
    const std::vector<LauncherItemCtrl*>& Items() const { return _items; }

  private:
    struct Cell {
        int32_t col = 0;
        int32_t row = 0;
    };

    /// Puts the finger's tip on the lowest standing brick nearest the middle, if any.
    void PointFinger();
    void Bind(LauncherItemCtrl* item, int32_t entry);
    /// A brick stood up: the finger may point at it while the first kind is still locked.
    void RememberBrick(const NotifyCreateBrick& brick);
    /// A brick broke: counts it towards the first kind's unlock while that is still locked.
    void CountFirstKindBrick(const MonoBrick* broken);

    std::vector<LauncherItemCtrl*> _items;
    int32_t _clickCount = 0;
    /// The cells of the bricks standing, followed while the finger shows.
    std::vector<Cell> _cells;
};
