/*
 * Shows one talent's icon, description, gem price and affordability, all derived from its table
 * row and the level in the profile. Init chooses the talent and SetText redraws it; Awake
 * subscribes SetText to the notifications after which the shown values may be stale. SetText ends
 * in SetFillAmount, so the bar and the button follow every redraw.
 */
#include "ui/TalentItemCtrl.h"

#include <string>
#include <utility>

#include "core/AssetAddress.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/TextFormat.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

void SetValue(Text* text, std::string value) {
    if (text != nullptr) {
        text->Value(std::move(value));
    }
}

}  // namespace

void TalentItemCtrl::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    // Every one of them can change the text or the gems the bar measures.
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyReborn, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyTalent, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyReward, this, [this] { SetText(); });
}

void TalentItemCtrl::OnDestroy() {
    // The handlers capture this, so they must be gone before the object is.
    NotificationCenter::Instance().Unsubscribe(this);
}

void TalentItemCtrl::Init(int32_t entry) {
    // Stored first, because SetText finds its row through _entry.
    _entry = entry;
    const auto* row = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, entry);
    if (row != nullptr && Icon != nullptr) {
        Icon->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()));
    }
    SetText();
}

void TalentItemCtrl::SetText() {
    const auto* row = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, _entry);
    if (row == nullptr) {
        return;
    }
    const int32_t level = GameData::TheProfile().GetTalentLevel(_entry);
    // The laser talent counts lasers: its texts name the next one, or none at the end.
    const bool laser = _entry == World::TALENT_LASER;
    // Stays 0 at the top level, which SetFillAmount turns into a full bar and a dimmed button.
    int64_t price = 0;
    if (level < row->MaxLevel()) {
        // At level 2 the text compares the values of levels 2 and 3, and the price is that of
        // level 3.
        const int32_t now = World::TalentParam(_entry, level);
        const int32_t next = World::TalentParam(_entry, level + 1);
        price = World::TalentCost(_entry, level + 1);
        const std::string text = row->Description();
        SetValue(DescText, laser ? TextFormat::Format(text, next) : TextFormat::Format(text, now, next));
        SetValue(CostText, GameHelper::ShortNumber(price));
    } else {
        const std::string text = row->MaxDesc();
        SetValue(DescText, laser ? text : TextFormat::Format(text, World::TalentParam(_entry, level)));
        SetValue(CostText, MAX_COST);
    }
    SetFillAmount(CostProgress, price);
}

void TalentItemCtrl::SetFillAmount(Image* img, int64_t cost) {
    if (img != nullptr) {
        GameHelper::SetAffordability(*img, GameData::TheProfile().Gems, cost);
    }
    // Dimmed as every other button whose price is out of reach; a talent at its top has none.
    GameHelper::ShowAffordable(TalentButton, cost > 0 && GameData::TheProfile().Gems >= cost);
}
