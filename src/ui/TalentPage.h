#pragma once

#include <string>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "rules/PlayerActions.h"

class StandardPopupCtrl;
class TalentItemCtrl;
class Text;
struct Prefab;

/// The talent and reborn page: the talents bought with gems, one row each, and the reborn that
/// pays those gems, with the level of the next gem, the gems a reborn pays now, the coins it
/// leaves and the gems held. Its texts are rebuilt from the profile when the bus says so.
class TalentPage : public Component {
  public:
    static constexpr const char* GOLD_LOST_KEY = "sk_reborn_gold_lost";
    static constexpr const char* GOLD_KEPT_KEY = "sk_reborn_gold_kept";

    /// The widgets of the page (observed; the page's object tree owns them).
    Text* PromptText = nullptr;
    Text* RebornText = nullptr;
    Text* GainPointsText = nullptr;
    Text* SaveCoinsText = nullptr;
    Text* RemainPointsText = nullptr;
    /// The row of the first talent, placed by the layout (observed).
    TalentItemCtrl* TalentItemTemplate = nullptr;
    /// The template the first row was built from; the other rows are built from it under the
    /// same parent.
    const Prefab* TalentItemPrefab = nullptr;

    void Awake() override;
    void OnDestroy() override;
    /// Makes one row per talent, in table order, and sets the texts.
    void Start() override;

    void SetText();
    void SetPromptText();
    void SetGainGemsText();
    void SetSaveCoinText();
    void SetHaveGemsText();
    /// Buys the next level of talent entry for gems, or refuses with a tip; a talent at its
    /// maximum ignores the press.
    ActionResult UpgradeTalent(int32_t entry);
    /// Opens the reborn confirmation, or refuses with a tip when a reborn would pay no gem.
    /// Done means the confirmation is open on top of the popup stack.
    ActionResult Reborn();
    /// What the confirmation says: what a reborn resets and keeps, and what becomes of the gold.
    static std::string RebornContent();
    /// The confirmation's work: the reborn itself, then the popup closes.
    void ConfirmReborn(StandardPopupCtrl* popup);
    /// Tells where gems come from.
    void GemsTips();

  private:
    std::vector<TalentItemCtrl*> _items;
};
