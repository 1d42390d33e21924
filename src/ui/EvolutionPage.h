#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "rules/PlayerActions.h"
#include "rules/World.h"

class BossTableData;
class Button;
class EvolutionItemCtrl;
class EvolutionTableData;
class Image;
class Text;
struct Prefab;

/// The evolution page: the 6 × 4 tree of skills bought with medals, and the boss controls:
/// Summon (for gold) and Leave, the gold bar towards the next summon, the medals held with their
/// help tip, the boss manual and the skill reset.
///
/// It listens to the bus from the moment it is made, not from its first showing: a fight
/// summoned or a skill reset while the page was never opened still reaches its buttons.
class EvolutionPage : public Component {
  public:
    /// The widgets of the page (observed; the page's object tree owns them).
    Text* ManualText = nullptr;
    Text* SummonText = nullptr;
    Text* CostText = nullptr;
    Text* RemainPointsText = nullptr;
    Text* ResetText = nullptr;
    Image* CostProgress = nullptr;
    Button* SummonButton = nullptr;
    Button* LeaveButton = nullptr;
    /// The first column, placed by the layout; the other columns are copies of it made from
    /// EvolutionItemPrefab under the same parent.
    EvolutionItemCtrl* EvolutionItemTemplate = nullptr;
    const Prefab* EvolutionItemPrefab = nullptr;

    EvolutionPage();
    ~EvolutionPage() override;
    EvolutionPage(const EvolutionPage&) = delete;
    EvolutionPage& operator=(const EvolutionPage&) = delete;

    void Start() override;
    /// Keeps the gold bar on the gold.
    void FixedUpdate() override;

    /// Opens the boss manual.
    void Manual();
    /// Summons the next boss for its gold price; short of gold, a tip. Silent during a fight or
    /// after the last boss.
    ActionResult Summon();
    /// Abandons the running fight; nothing when none runs.
    ActionResult Leave();
    void MedalTips();
    /// Refuses with a tip, or opens the confirmation of the reset (then Done).
    ActionResult ResetSkills();
    /// The confirmation's work: takes the price and every evolution back, refunding the medals.
    ActionResult ConfirmResetSkills();
    /// Opens the detail popup of the cell (column, row).
    void Evolute(int32_t column, int32_t row);

    /// -1 locked, 0 available, 1 evolved, from the profile.
    int32_t GetState(int32_t column, int32_t row) const;
    void SetText();
    void SetCostText();
    void SetRemainPointsText();
    /// The affordability bar of image against the gold for cost.
    static void SetFillAmount(Image* image, int64_t cost);

    /// Gold price of the next summon; 0 once every boss is beaten.
    int32_t Cost() const { return _cost; }
    /// The column items, index = column (observed).
    const std::vector<EvolutionItemCtrl*>& Items() const { return _items; }

  private:
    void InitItem(EvolutionItemCtrl* item, int32_t column);
    /// The row of cell (column, row), or null when the table lacks it.
    const EvolutionTableData* Cell(int32_t column, int32_t row) const;
    void ShowSummon(bool summon);

    std::array<std::vector<const EvolutionTableData*>, World::EVOLUTION_COLUMN> _table;
    std::vector<EvolutionItemCtrl*> _items;
    std::vector<const BossTableData*> _bossList;
    int32_t _cost = 0;
};
