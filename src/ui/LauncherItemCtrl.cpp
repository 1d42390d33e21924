/*
 * Keeps one shop row in step with the launcher it was given. Bus messages redraw it when the
 * language, its own count or the whole field changes, while FixedUpdate compares the inputs of the
 * last price with the present ones and quotes again when they differ. Each quote sets the cost,
 * the number of balls it covers and the buy label together, so the three agree. Init must supply
 * the launcher before counts and prices can be drawn; until then those methods do nothing.
 */
#include "ui/LauncherItemCtrl.h"

#include <fmt/format.h>

#include "core/AssetAddress.h"
#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/Profile.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

void LauncherItemCtrl::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] {
        SetText();
        // The price is a number on screen too: it follows the notation the options popup switches.
        SetPriceText();
    });
    bus.Subscribe(N::NotifyCreateBall, this, [this](const Launcher& changed) { Recount(changed); });
    bus.Subscribe(N::NotifyDestroyBall, this, [this](const Launcher& changed) { Recount(changed); });
    bus.Subscribe(N::NotifyReborn, this, [this] {
        // Every kind starts over with no balls.
        SetCountText();
        SetPriceText();
    });
}

// The handlers capture this, so they have to leave the bus before the row is gone.
void LauncherItemCtrl::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

// Matches by kind, since the bus reports balls of every kind. Another kind's ball can still change
// this row's price by using up room, which FixedUpdate notices through the basis.
void LauncherItemCtrl::Recount(const Launcher& changed) {
    if (_launcher != nullptr && changed.Entry == _launcher->Entry) {
        SetCountText();
        SetPriceText();
    }
}

void LauncherItemCtrl::Start() {
    SetText();
}

void LauncherItemCtrl::OnEnable() {
    // The row can be enabled before Init has given it a launcher.
    if (_launcher != nullptr) {
        SetCountText();
        SetPriceText();
    }
}

void LauncherItemCtrl::FixedUpdate() {
    // The count is not part of the basis; its changes arrive through Recount and the reborn
    // message.
    if (_launcher != nullptr && CurrentBasis() != _basis) {
        SetPriceText();
    }
    if (Progress != nullptr) {
        GameHelper::SetAffordability(*Progress, GameData::TheProfile().Coin, _cost);
    }
    // At the ball limit nothing can be bought, whatever the coins.
    const Profile& profile = GameData::TheProfile();
    GameHelper::ShowAffordable(CreateButton,
                               profile.Coin >= _cost && profile.BallCount() < World::BallMaxCount());
}

void LauncherItemCtrl::Init(Launcher& launcher) {
    // The address is kept, so the launcher has to outlive the row; later redraws read its current
    // count through it.
    _launcher = &launcher;
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, launcher.Entry);
    if (Photo != nullptr && row != nullptr) {
        Photo->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()));
    }
    SetCountText();
    SetPriceText();
}

void LauncherItemCtrl::SetText() {
    if (DeleteText != nullptr) {
        DeleteText->Value(LocalText::DELETE());
    }
    SetBuyText();
}

void LauncherItemCtrl::SetBuyText() {
    if (CreateText == nullptr) {
        return;
    }
    const std::string buy = TableDataManager::GetText(BUY_KEY);
    const bool run = Bulk != nullptr && Bulk->Amount() != BulkAmount::One;
    CreateText->Value(run ? fmt::format(BulkBuyCtrl::RUN_TEXT, buy, _steps) : buy);
}

void LauncherItemCtrl::SetCountText() {
    if (CountText != nullptr && _launcher != nullptr) {
        CountText->Value(fmt::format(COUNT_TEXT, _launcher->Count));
    }
}

void LauncherItemCtrl::SetPriceText() {
    if (_launcher == nullptr) {
        return;
    }
    // Stored before quoting so that the quote and FixedUpdate's comparison use the same inputs; a
    // stale basis would redraw the price every tick.
    _basis = CurrentBasis();
    const int32_t entry = _launcher->Entry;
    const int32_t count = _launcher->Count;
    // The lambda prices the ball i places past those owned: with 4 owned, i = 2 asks for
    // BallCost(entry, 6).
    const BulkQuote quote =
        BulkBuyCtrl::Quote(static_cast<BulkAmount>(_basis.amount), _basis.room, GameData::TheProfile().Coin,
                           [entry, count](int32_t i) { return World::BallCost(entry, count + i); });
    _cost = quote.total;
    _steps = quote.steps;
    // The label names the number of balls, which may have just changed with the quote.
    SetBuyText();
    if (PriceText != nullptr) {
        PriceText->Number(_cost, GameHelper::ShortNumber);
    }
}

LauncherItemCtrl::Basis LauncherItemCtrl::CurrentBasis() const {
    const BulkAmount amount = Bulk != nullptr ? Bulk->Amount() : BulkAmount::One;
    Basis basis;
    basis.amount = static_cast<int32_t>(amount);
    // Room for one more shows the next price even at the limit, as a single purchase always did.
    basis.room = amount == BulkAmount::One ? 1 : World::BallMaxCount() - GameData::TheProfile().BallCount();
    // Only the price of Max follows the coins.
    basis.coins = amount == BulkAmount::Max ? GameData::TheProfile().Coin : 0;
    return basis;
}
