#include "ui/UpgradePage.h"

#include <any>
#include <string>
#include <string_view>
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

// Saves, tells the field and confirms, in that order, after the profile has changed.
void Finish(std::string_view message, std::any data = {}) {
    GameHelper::SaveArchive(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(message, std::move(data));
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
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
        item->InitBall(launcher);
        const int32_t kind = entry;
        Bind(item->PrimeButton, [this, kind] { UpgradePrime(kind); });
        Bind(item->PowerButton, [this, kind] { UpgradePower(kind); });
        _balls.push_back(item);
    }
    if (UpgradeItemClick != nullptr) {
        UpgradeItemClick->InitClick();
        Bind(UpgradeItemClick->PowerButton, [this] { UpgradeClick(); });
    }
    if (UpgradeItemLaser != nullptr) {
        UpgradeItemLaser->InitLaser();
        Bind(UpgradeItemLaser->PowerButton, [this] { UpgradeLaser(); });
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

bool UpgradePage::Pay(int64_t price) {
    Profile& profile = GameData::TheProfile;
    if (profile.Coin < price) {
        GameHelper::ShowFloatingTip(gameObject(), LocalText::NEED_MORE_COIN());
        AudioManager::Instance().LoadSound(SoundName::UI_Error);
        return false;
    }
    profile.Coin -= price;
    return true;
}

void UpgradePage::UpgradePrime(int32_t entry) {
    Launcher* launcher = FindLauncher(entry);
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    if (launcher == nullptr || row == nullptr || launcher->Prime >= row->PrimeMaxLevel()) {
        return;
    }
    if (!Pay(World::BallPrimeCost(entry, launcher->Prime + 1))) {
        return;
    }
    launcher->Prime += 1;
    Finish(NotificationName::NotifyUpgradePrime, launcher);
}

void UpgradePage::UpgradePower(int32_t entry) {
    Launcher* launcher = FindLauncher(entry);
    if (launcher == nullptr || !Pay(World::BallPowerCost(entry, launcher->Power + 1))) {
        return;
    }
    launcher->Power += 1;
    Finish(NotificationName::NotifyUpgradePower, launcher);
}

void UpgradePage::UpgradeClick() {
    Profile& profile = GameData::TheProfile;
    if (!Pay(World::ClickPowerCost(profile.ClickLevel + 1))) {
        return;
    }
    profile.ClickLevel += 1;
    Finish(NotificationName::NotifyUpgradeClick);
}

void UpgradePage::UpgradeLaser() {
    Profile& profile = GameData::TheProfile;
    if (!Pay(World::LaserPowerCost(profile.LaserLevel + 1))) {
        return;
    }
    profile.LaserLevel += 1;
    Finish(NotificationName::NotifyUpgradeLaser);
}
