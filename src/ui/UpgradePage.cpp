/*
 * Sets up the rows of the upgrade page, refreshes them and turns button presses into purchases.
 * Init gives the first launcher the row placed by the layout and every later one a copy of the
 * prefab, then binds the buttons. A press asks Most for the amount, hands it to PlayerActions and
 * passes the result through Confirm for sound or tip. The listeners capture this, so the page must
 * live as long as they can be called.
 */
#include "ui/UpgradePage.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/SoundName.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "rules/PlayerActions.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/UiEffects.h"
#include "ui/UpgradeItemCtrl.h"

namespace {

void Bind(Button* button, Button::Listener listener) {
    if (button != nullptr) {
        button->AddListener(std::move(listener));
    }
}

}  // namespace

// Meant to run once: a second run would find _balls filled, add further rows for the same
// launchers and bind the tap and laser buttons again.
void UpgradePage::Init() {
    for (auto& [entry, launcher] : GameData::TheProfile().Launchers) {
        UpgradeItemCtrl* item = nullptr;
        if (_balls.empty()) {
            item = UpgradeItemTemplate;
        } else if (UpgradeItemPrefab != nullptr && UpgradeItemTemplate != nullptr) {
            GameObject* parent = UpgradeItemTemplate->gameObject()->Parent();
            GameObject* copy = Prefabs::Instantiate(*UpgradeItemPrefab, parent);
            copy->Name("Item" + std::to_string(entry));
            item = copy->GetComponent<UpgradeItemCtrl>();
        }
        if (item == nullptr) {
            // Without a template or prefab, or when the copy lacks the component, this and the
            // remaining kinds get no row; the tap and laser rows are still set up.
            break;
        }
        item->Bulk = Bulk;
        item->InitBall(launcher);
        const int32_t kind = entry;
        // Most() runs at the press and not here, so a press follows the amount selected at that
        // moment.
        Bind(item->PrimeButton, [this, kind] { UpgradePrime(kind, Most()); });
        Bind(item->PowerButton, [this, kind] { UpgradePower(kind, Most()); });
        _balls.push_back(item);
    }
    if (UpgradeItemClick != nullptr) {
        UpgradeItemClick->Bulk = Bulk;
        UpgradeItemClick->InitClick();
        Bind(UpgradeItemClick->PowerButton, [this] { UpgradeClick(Most()); });
    }
    if (UpgradeItemLaser != nullptr) {
        UpgradeItemLaser->Bulk = Bulk;
        UpgradeItemLaser->InitLaser();
        Bind(UpgradeItemLaser->PowerButton, [this] { UpgradeLaser(Most()); });
    }
}

void UpgradePage::Tick() {
    for (UpgradeItemCtrl* item : _balls) {
        item->SetPrimeText();
        item->SetPowerText();
    }
    if (UpgradeItemClick != nullptr) {
        UpgradeItemClick->SetPowerText();
    }
    if (UpgradeItemLaser != nullptr) {
        UpgradeItemLaser->SetPowerText();
    }
}

int32_t UpgradePage::Most() const {
    return Bulk != nullptr ? Bulk->Most() : 1;
}

ActionResult UpgradePage::Confirm(ActionResult result) {
    // Other results are returned without a sound or a tip.
    if (result == ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
    } else if (result == ActionResult::NeedCoin) {
        GameHelper::ShowRefusal(gameObject(), LocalText::NEED_MORE_COIN());
    }
    return result;
}

ActionResult UpgradePage::UpgradePrime(int32_t entry, int32_t most) {
    return Confirm(PlayerActions::UpgradePrime(entry, most));
}

ActionResult UpgradePage::UpgradePower(int32_t entry, int32_t most) {
    return Confirm(PlayerActions::UpgradePower(entry, most));
}

ActionResult UpgradePage::UpgradeClick(int32_t most) {
    return Confirm(PlayerActions::UpgradeClick(most));
}

ActionResult UpgradePage::UpgradeLaser(int32_t most) {
    return Confirm(PlayerActions::UpgradeLaser(most));
}
