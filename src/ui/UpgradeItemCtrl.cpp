#include "ui/UpgradeItemCtrl.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "core/AssetAddress.h"
#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/LocalText.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

const BallTableData* BallRow(int32_t entry) {
    return TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
}

/// Whether the texts shown for that kind and level need writing: once for each new kind, level
/// or language, so an unchanged item formats nothing on its tick.
bool NeedsText(int64_t& shown, int32_t kind, int32_t level) {
    const int64_t key =
        (int64_t{kind} * 1000000000 + level) * 16 + static_cast<int64_t>(GameData::TheOptions.Language);
    if (key == shown) {
        return false;
    }
    shown = key;
    return true;
}

void SetValue(Text* text, std::string value) {
    if (text != nullptr) {
        text->Value(std::move(value));
    }
}

/// A price in short form, set only when it differs from the one on screen (the amount a bulk
/// buy shows follows the coins, so it is checked each tick) and written when it is drawn.
void SetCost(Text* text, int64_t& shown, int64_t cost) {
    if (cost != shown) {
        shown = cost;
        if (text != nullptr) {
            text->Number(cost, GameHelper::ShortNumber);
        }
    }
}

}  // namespace

void UpgradeItemCtrl::FixedUpdate() {
    switch (_source) {
        case ImpactSource::Laser:
            ShowInner(GameData::TheProfile.GetTalentLevel(World::TALENT_LASER) > 0);
            break;
        case ImpactSource::Ball:
            if (_launcher != nullptr) {
                ShowInner(_launcher->Count != 0);
            }
            break;
        default:
            break;
    }
}

void UpgradeItemCtrl::InitBall(Launcher& launcher) {
    _source = ImpactSource::Ball;
    _launcher = &launcher;
    _index = launcher.Entry - World::NORMAL_BALL_ENTRY;
    if (const BallTableData* row = BallRow(launcher.Entry); row != nullptr && Icon != nullptr) {
        Icon->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()));
    }
    ShowInner(launcher.Count != 0);
}

void UpgradeItemCtrl::InitClick() {
    _index = CLICK_INDEX;
    _source = ImpactSource::Click;
}

void UpgradeItemCtrl::InitLaser() {
    _index = LASER_INDEX;
    _source = ImpactSource::Laser;
    ShowInner(GameData::TheProfile.GetTalentLevel(World::TALENT_LASER) > 0);
}

void UpgradeItemCtrl::SetPrimeText() {
    if (_launcher == nullptr) {
        return;
    }
    const int32_t entry = _launcher->Entry;
    const BallTableData* row = BallRow(entry);
    if (row == nullptr) {
        return;
    }
    const int32_t prime = _launcher->Prime;
    const bool write = NeedsText(_primeShown, entry, prime);
    int64_t price = 0;
    int64_t shown = 0;
    if (prime < row->PrimeMaxLevel()) {
        price = World::BallPrimeCost(entry, prime + 1);
        shown = ShownCost(row->PrimeMaxLevel() - prime,
                          [entry, prime](int32_t i) { return World::BallPrimeCost(entry, prime + 1 + i); });
        if (write) {
            SetValue(PrimeText, fmt::format(PRIME_TEXT, row->PrimeName(), World::BallPrimeValue(entry, prime),
                                            World::BallPrimeValue(entry, prime + 1)));
        }
        SetCost(PrimeCostText, _primeCostShown, shown);
    } else if (write) {
        SetValue(PrimeText,
                 fmt::format(PRIME_MAX_TEXT, row->PrimeName(), World::BallPrimeValue(entry, prime)));
        SetValue(PrimeCostText, PRIME_MAX_COST);
        _primeCostShown = -1;
    }
    SetFillAmount(PrimeCostProgress, PrimeButton, shown);
    // The badge says that one more level is held, whatever the amount selected.
    SetUpgradePrompt(price, _index);
}

void UpgradeItemCtrl::SetPowerText() {
    const Profile& profile = GameData::TheProfile;
    int64_t price = 0;
    bool write = false;
    std::function<int64_t(int32_t)> next;
    switch (_source) {
        case ImpactSource::Laser: {
            const int32_t level = profile.LaserLevel;
            price = World::LaserPowerCost(level + 1);
            next = [level](int32_t i) { return World::LaserPowerCost(level + 1 + i); };
            write = NeedsText(_powerShown, LASER_INDEX, level);
            if (write) {
                SetValue(PowerText,
                         fmt::format(POWER_TEXT, LocalText::LASER_POWER(), World::LaserPowerValue(level),
                                     World::LaserPowerValue(level + 1)));
            }
            break;
        }
        case ImpactSource::Click: {
            const int32_t level = profile.ClickLevel;
            price = World::ClickPowerCost(level + 1);
            next = [level](int32_t i) { return World::ClickPowerCost(level + 1 + i); };
            write = NeedsText(_powerShown, CLICK_INDEX, level);
            if (write) {
                SetValue(PowerText,
                         fmt::format(POWER_TEXT, LocalText::CLICK_POWER(), World::ClickPowerValue(level),
                                     World::ClickPowerValue(level + 1)));
            }
            break;
        }
        default: {
            if (_launcher == nullptr) {
                return;
            }
            const int32_t entry = _launcher->Entry;
            const int32_t power = _launcher->Power;
            price = World::BallPowerCost(entry, power + 1);
            next = [entry, power](int32_t i) { return World::BallPowerCost(entry, power + 1 + i); };
            write = NeedsText(_powerShown, entry, power);
            if (write) {
                SetValue(PowerText,
                         fmt::format(POWER_TEXT, LocalText::POWER(), World::BallPowerValue(entry, power),
                                     World::BallPowerValue(entry, power + 1)));
            }
            break;
        }
    }
    const int64_t shown = ShownCost(BulkBuyCtrl::MAX_AT_ONCE, next);
    SetCost(PowerCostText, _powerCostShown, shown);
    SetFillAmount(PowerCostProgress, PowerButton, shown);
    SetUpgradePrompt(price, _index + INDEX_BIT);
}

void UpgradeItemCtrl::SetFillAmount(Image* img, Button* button, int64_t cost) {
    if (img != nullptr) {
        GameHelper::SetAffordability(*img, GameData::TheProfile.Coin, cost);
    }
    GameHelper::ShowAffordable(button, GameData::TheProfile.Coin >= cost);
}

void UpgradeItemCtrl::SetUpgradePrompt(int64_t cost, int32_t bit) {
    const int32_t m = 1 << bit;
    const bool shown = Inner != nullptr && Inner->ActiveSelf();
    if (cost > 0 && shown && GameData::TheProfile.Coin >= cost) {
        GameData::UpgradePrompt |= m;
    } else {
        GameData::UpgradePrompt &= ~m;
    }
}

int64_t UpgradeItemCtrl::ShownCost(int32_t room, const std::function<int64_t(int32_t)>& price) const {
    if (Bulk == nullptr || Bulk->Amount() == BulkAmount::One) {
        return price(0);
    }
    return BulkBuyCtrl::Quote(Bulk->Amount(), room, GameData::TheProfile.Coin, price).total;
}

void UpgradeItemCtrl::ShowInner(bool shown) {
    if (Inner != nullptr) {
        Inner->SetActive(shown);
    }
}
