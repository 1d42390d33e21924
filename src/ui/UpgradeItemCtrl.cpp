/*
 * Shows the coin upgrades of one ball, the click or the laser, with values, prices and
 * affordability. One of the Init methods must run first, as it sets the source and the index that
 * the others use. SetPrimeText and SetPowerText take levels from the launcher or the profile, have
 * ShownRun turn the bulk selection into a number of steps and a total, and write only what has
 * changed. Each also updates its own bit in the shared GameData::UpgradePrompt().
 */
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

/// Whether the texts shown for that kind, level and run need writing: once for each new kind,
/// level, run length or language, so an unchanged item formats nothing on its tick.
bool NeedsText(int64_t& shown, int32_t kind, int32_t level, int32_t steps) {
    // Packs the inputs like digits of one number, so a change in any of them changes the key. This
    // holds while level stays below 1000000000, the language below 16 and steps at or below
    // MAX_AT_ONCE. Any further input that the texts come to depend on has to join the key, or they
    // will not be rewritten when it changes.
    const int64_t key =
        ((int64_t{kind} * 1000000000 + level) * 16 + static_cast<int64_t>(GameData::TheOptions().Language)) *
            (BulkBuyCtrl::MAX_AT_ONCE + 1) +
        steps;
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
    // The click has no unlock condition here, so its Inner is left as it is.
    switch (_source) {
        case ImpactSource::Laser:
            ShowInner(GameData::TheProfile().GetTalentLevel(World::TALENT_LASER) > 0);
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
    // Counted from the first ball entry, so NORMAL_BALL_ENTRY itself gives 0. SetUpgradePrompt
    // later uses the index as a bit position.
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
    // Set at once, so the item does not wait for the first FixedUpdate to show the right state.
    ShowInner(GameData::TheProfile().GetTalentLevel(World::TALENT_LASER) > 0);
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
    // Two prices are kept apart: price is the next level alone and drives the badge, while shown
    // is the total of the selected run and drives the bar and button. Both stay 0 at the maximum
    // level, which fills the bar and clears the badge.
    int64_t price = 0;
    int64_t shown = 0;
    if (prime < row->PrimeMaxLevel()) {
        price = World::BallPrimeCost(entry, prime + 1);
        // The run may not pass the maximum, so its room is the number of levels left. At prime 3
        // of 10 the room is 7, and i = 0 asks for the cost of level 4, i = 1 for that of level 5.
        // A quote of 2 steps then shows the values of levels 3 and 5.
        const BulkQuote quote = ShownRun(row->PrimeMaxLevel() - prime, [entry, prime](int32_t i) {
            return World::BallPrimeCost(entry, prime + 1 + i);
        });
        shown = quote.total;
        if (NeedsText(_primeShown, entry, prime, quote.steps)) {
            SetValue(PrimeText, fmt::format(PRIME_TEXT, RunName(row->PrimeName(), quote.steps),
                                            World::BallPrimeValue(entry, prime),
                                            World::BallPrimeValue(entry, prime + quote.steps)));
        }
        SetCost(PrimeCostText, _primeCostShown, shown);
    } else if (NeedsText(_primeShown, entry, prime, 0)) {
        SetValue(PrimeText,
                 fmt::format(PRIME_MAX_TEXT, row->PrimeName(), World::BallPrimeValue(entry, prime)));
        SetValue(PrimeCostText, PRIME_MAX_COST);
        // No real price is -1, so SetCost is sure to write again if the level later falls below
        // the maximum and replace the placeholder.
        _primeCostShown = -1;
    }
    SetFillAmount(PrimeCostProgress, PrimeButton, shown);
    // The badge says that one more level is held, whatever the amount selected.
    SetUpgradePrompt(price, _index);
}

void UpgradeItemCtrl::SetPowerText() {
    const Profile& profile = GameData::TheProfile();
    int32_t kind = 0;
    int32_t level = 0;
    std::string name;
    // The cases differ only in these parts: next(i) is the price of the level i steps after the
    // next one, and value(at) is the power at a level. The code after the switch is the same for
    // all sources.
    std::function<int64_t(int32_t)> next;
    std::function<int32_t(int32_t)> value;
    switch (_source) {
        case ImpactSource::Laser:
            kind = LASER_INDEX;
            level = profile.LaserLevel;
            name = LocalText::LASER_POWER();
            next = [level](int32_t i) { return World::LaserPowerCost(level + 1 + i); };
            value = [](int32_t at) { return World::LaserPowerValue(at); };
            break;
        case ImpactSource::Click:
            kind = CLICK_INDEX;
            level = profile.ClickLevel;
            name = LocalText::CLICK_POWER();
            next = [level](int32_t i) { return World::ClickPowerCost(level + 1 + i); };
            value = [](int32_t at) { return World::ClickPowerValue(at); };
            break;
        default: {
            if (_launcher == nullptr) {
                return;
            }
            const int32_t entry = _launcher->Entry;
            kind = entry;
            level = _launcher->Power;
            name = LocalText::POWER();
            // Entry and level are captured by value, so the whole quote is worked out from the
            // level read above.
            next = [entry, level](int32_t i) { return World::BallPowerCost(entry, level + 1 + i); };
            value = [entry](int32_t at) { return World::BallPowerValue(entry, at); };
            break;
        }
    }
    const int64_t price = next(0);
    // No maximum level is applied to power here, so the room is simply the largest run a bulk buy
    // allows.
    const BulkQuote quote = ShownRun(BulkBuyCtrl::MAX_AT_ONCE, next);
    if (NeedsText(_powerShown, kind, level, quote.steps)) {
        SetValue(PowerText, fmt::format(POWER_TEXT, RunName(name, quote.steps), value(level),
                                        value(level + quote.steps)));
    }
    SetCost(PowerCostText, _powerCostShown, quote.total);
    SetFillAmount(PowerCostProgress, PowerButton, quote.total);
    // The offset keeps the power badge apart from the prime badge of the same item: index 2 uses
    // bit 2 for prime and bit 2 + INDEX_BIT for power.
    SetUpgradePrompt(price, _index + INDEX_BIT);
}

void UpgradeItemCtrl::SetFillAmount(Image* img, Button* button, int64_t cost) {
    if (img != nullptr) {
        GameHelper::SetAffordability(*img, GameData::TheProfile().Coin, cost);
    }
    GameHelper::ShowAffordable(button, GameData::TheProfile().Coin >= cost);
}

void UpgradeItemCtrl::SetUpgradePrompt(int64_t cost, int32_t bit) {
    const int32_t m = 1 << bit;
    // A locked item, whose Inner is hidden, has its bit cleared however many coins are held. A
    // cost of 0, as at the maximum level, clears it too.
    const bool shown = Inner != nullptr && Inner->ActiveSelf();
    if (cost > 0 && shown && GameData::TheProfile().Coin >= cost) {
        GameData::UpgradePrompt() |= m;
    } else {
        GameData::UpgradePrompt() &= ~m;
    }
}

BulkQuote UpgradeItemCtrl::ShownRun(int32_t room, const std::function<int64_t(int32_t)>& price) const {
    // Without a bulk control the item acts as if One were selected: a single step at the price of
    // the next level, whether or not the coins cover it.
    if (Bulk == nullptr || Bulk->Amount() == BulkAmount::One) {
        return {0, price(0), 1};
    }
    return BulkBuyCtrl::Quote(Bulk->Amount(), room, GameData::TheProfile().Coin, price);
}

std::string UpgradeItemCtrl::RunName(const std::string& name, int32_t steps) const {
    // The same test as in ShownRun, so the step count appears in the name only when a bulk amount
    // is selected, even if the run comes to one step.
    const bool run = Bulk != nullptr && Bulk->Amount() != BulkAmount::One;
    return run ? fmt::format(BulkBuyCtrl::RUN_TEXT, name, steps) : name;
}

void UpgradeItemCtrl::ShowInner(bool shown) {
    if (Inner != nullptr) {
        Inner->SetActive(shown);
    }
}
