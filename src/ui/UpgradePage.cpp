#include "ui/UpgradePage.h"

#include <string>
#include <utility>

#include "core/ArchiveKey.h"
#include "core/AudioManager.h"
#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "rules/World.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/UiEffects.h"
#include "ui/UpgradeItemCtrl.h"

namespace {

Launcher* FindLauncher(int32_t entry) {
    auto& launchers = GameData::TheProfile.Launchers;
    auto it = launchers.find(entry);
    return it == launchers.end() ? nullptr : &it->second;
}

void Bind(Button* button, Button::Listener listener) {
    if (button != nullptr) {
        button->AddListener(std::move(listener));
    }
}

}  // namespace

void UpgradePage::Init() {
    for (auto& [entry, launcher] : GameData::TheProfile.Launchers) {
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
            break;
        }
        item->Bulk = Bulk;
        item->InitBall(launcher);
        const int32_t kind = entry;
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

void UpgradePage::Buy(const Step& step, int32_t most, const std::function<void()>& announce) {
    Profile& profile = GameData::TheProfile;
    int32_t bought = 0;
    bool shortOfCoins = false;
    while (bought < most && step.open()) {
        const int64_t price = step.price();
        if (profile.Coin < price) {
            shortOfCoins = true;
            break;
        }
        profile.Coin -= price;
        step.raise();
        bought += 1;
    }
    if (bought == 0) {
        if (shortOfCoins) {
            GameHelper::ShowFloatingTip(gameObject(), LocalText::NEED_MORE_COIN());
            AudioManager::Instance().LoadSound(SoundName::UI_Error);
        }
        return;
    }
    GameHelper::SaveArchive(ArchiveKey::Profile);
    for (int32_t i = 0; i < bought; ++i) {
        announce();
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void UpgradePage::UpgradePrime(int32_t entry, int32_t most) {
    Launcher* launcher = FindLauncher(entry);
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    if (launcher == nullptr || row == nullptr) {
        return;
    }
    const int32_t top = row->PrimeMaxLevel();
    Buy({[launcher, top] { return launcher->Prime < top; },
         [launcher, entry] { return World::BallPrimeCost(entry, launcher->Prime + 1); },
         [launcher] { launcher->Prime += 1; }},
        most,
        [launcher] { NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePrime, *launcher); });
}

void UpgradePage::UpgradePower(int32_t entry, int32_t most) {
    Launcher* launcher = FindLauncher(entry);
    if (launcher == nullptr) {
        return;
    }
    Buy({[] { return true; }, [launcher, entry] { return World::BallPowerCost(entry, launcher->Power + 1); },
         [launcher] { launcher->Power += 1; }},
        most,
        [launcher] { NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePower, *launcher); });
}

void UpgradePage::UpgradeClick(int32_t most) {
    Profile& profile = GameData::TheProfile;
    Buy({[] { return true; }, [&profile] { return World::ClickPowerCost(profile.ClickLevel + 1); },
         [&profile] { profile.ClickLevel += 1; }},
        // Taps read the click power when they land: nothing needs telling.
        most, [] {});
}

void UpgradePage::UpgradeLaser(int32_t most) {
    Profile& profile = GameData::TheProfile;
    Buy({[] { return true; }, [&profile] { return World::LaserPowerCost(profile.LaserLevel + 1); },
         [&profile] { profile.LaserLevel += 1; }},
        most, [] { NotificationCenter::Instance().Post(NotificationName::NotifyUpgradeLaser); });
}
