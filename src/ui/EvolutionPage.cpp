/*
 * Runs the evolution page: the grid of skills, the boss summon with its price, and the paid reset
 * of skills. Start sorts the table rows by column into _table and builds one item per column in
 * _items; after that, notifications keep the cells, the medal count and the buttons up to date.
 * Clicking a cell only opens its detail popup, and the purchase made there comes back as
 * NotifyEvolute. Game rules are decided in PlayerActions, while the page turns the results into
 * sounds, button changes and refusal messages.
 */
#include "ui/EvolutionPage.h"

#include <spdlog/spdlog.h>

#include <string>

#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/ObjectName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Text.h"
#include "ui/EvolutionDetailCtrl.h"
#include "ui/EvolutionItemCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

void SetValue(Text* text, const std::string& value) {
    if (text != nullptr) {
        text->Value(value);
    }
}

}  // namespace

// Subscribing happens here, before Start has built anything. A notice that arrives that early is
// harmless to the grid, because _items is still empty: the evolve handler returns at its range
// check and the reset loop has nothing to visit.
EvolutionPage::EvolutionPage() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyAddMoney, this, [this] { SetRemainPointsText(); });
    // The summon price depends on the profile's BossIndex, so it is looked up again here together
    // with the medals.
    bus.Subscribe(N::NotifyDestroyBoss, this, [this] {
        SetCostText();
        SetRemainPointsText();
        ShowSummon(true);
    });
    bus.Subscribe(N::NotifyReborn, this, [this] { ShowSummon(true); });
    bus.Subscribe(N::NotifyEvolute, this, [this](const EvolutionTableData& row) {
        SetRemainPointsText();
        const int32_t column = row.Column();
        // The limit is the number of columns actually built, not EVOLUTION_COLUMN: without a
        // prefab only column 0 exists, and a notice for column 1 must be dropped.
        if (column < 0 || column >= static_cast<int32_t>(_items.size())) {
            return;
        }
        EvolutionItemCtrl* item = _items[static_cast<size_t>(column)];
        item->SetState(row.Row(), EvolutionItemCtrl::STATE_EVOLVED);
        // The cell below opens, whatever its own need says, until the grid is recomputed.
        if (row.Row() <= World::EVOLUTION_ROW - 2) {
            item->SetState(row.Row() + 1, EvolutionItemCtrl::STATE_AVAILABLE);
        }
    });
    bus.Subscribe(N::NotifyResetSkills, this, [this] {
        SetRemainPointsText();
        // Each cell is worked out again from the profile, which also replaces any state the evolve
        // handler had set directly.
        for (size_t column = 0; column < _items.size(); ++column) {
            for (int32_t row = 0; row < World::EVOLUTION_ROW; ++row) {
                _items[column]->SetState(row, GetState(static_cast<int32_t>(column), row));
            }
        }
    });
}

EvolutionPage::~EvolutionPage() {
    // The handlers capture this, so they must be gone before the page is.
    NotificationCenter::Instance().Unsubscribe(this);
}

// The order matters: InitItem reads names and states through Cell, so _table has to be filled
// first, and SetText looks up the boss price, so _bossList has to be loaded before it.
void EvolutionPage::Start() {
    // The grid reads row r of a column as the r-th row the table lists for it.
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (row->Column() >= 0 && row->Column() < World::EVOLUTION_COLUMN) {
            _table[static_cast<size_t>(row->Column())].push_back(row);
        }
    }
    if (EvolutionItemTemplate != nullptr) {
        // The template already in the scene serves as column 0; the prefab supplies the columns
        // from 1 on, under the same parent.
        InitItem(EvolutionItemTemplate, 0);
        GameObject* parent = EvolutionItemTemplate->gameObject()->Parent();
        for (int32_t column = 1; column < World::EVOLUTION_COLUMN && EvolutionItemPrefab != nullptr;
             ++column) {
            GameObject* copy = Prefabs::Instantiate(*EvolutionItemPrefab, parent);
            copy->Name("Column" + std::to_string(column));
            InitItem(copy->GetComponent<EvolutionItemCtrl>(), column);
        }
    }
    _bossList = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    SetText();
}

void EvolutionPage::FixedUpdate() {
    // Gold is compared with the cached _cost at every fixed step, so the bar follows the player's
    // gold without needing a notification for it.
    SetFillAmount(CostProgress, _cost);
}

// Returns null outside the grid and also past the end of a short column: if the table lists three
// rows for a column, row 3 gives null. Callers must test the result.
const EvolutionTableData* EvolutionPage::Cell(int32_t column, int32_t row) const {
    if (column < 0 || column >= World::EVOLUTION_COLUMN || row < 0) {
        return nullptr;
    }
    const auto& rows = _table[static_cast<size_t>(column)];
    return static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : nullptr;
}

// Has to be called in column order, since the handlers use the position in _items as the column
// number. A cell without a table row gets an empty name and the locked tint, and a click on it
// does nothing.
void EvolutionPage::InitItem(EvolutionItemCtrl* item, int32_t column) {
    if (item == nullptr) {
        return;
    }
    _items.push_back(item);
    for (int32_t row = 0; row < World::EVOLUTION_ROW; ++row) {
        const auto index = static_cast<size_t>(row);
        const EvolutionTableData* data = Cell(column, row);
        SetValue(item->DescText[index], data != nullptr ? data->Name() : "");
        if (Button* button = item->EvolutionButton[index]) {
            button->AddListener([this, column, row] { Evolute(column, row); });
        }
        item->SetState(row, GetState(column, row));
    }
}

// Follows the same order of tests as EvolutionDetailCtrl::Init, and the two must stay in step or a
// cell's tint would disagree with its popup. For example, in a chain of A, B and C where each
// needs the one before and only A is owned, A is evolved, B is available and C is locked.
int32_t EvolutionPage::GetState(int32_t column, int32_t row) const {
    const EvolutionTableData* data = Cell(column, row);
    if (data == nullptr) {
        return EvolutionItemCtrl::STATE_LOCKED;
    }
    const Profile& profile = GameData::TheProfile();
    if (profile.GetEvolutionValue(data->Entry()) > 0) {
        return EvolutionItemCtrl::STATE_EVOLVED;
    }
    if (data->Need() == 0 || profile.GetEvolutionValue(data->Need()) > 0) {
        return EvolutionItemCtrl::STATE_AVAILABLE;
    }
    return EvolutionItemCtrl::STATE_LOCKED;
}

void EvolutionPage::SetText() {
    SetValue(ManualText, LocalText::MANUAL());
    SetValue(SummonText, LocalText::SUMMON());
    SetValue(ResetText, LocalText::RESET());
    SetCostText();
    SetRemainPointsText();
}

void EvolutionPage::SetCostText() {
    const int32_t index = GameData::TheProfile().BossIndex;
    // An index past the last boss is handled as no boss: with 10 bosses, 0 to 9 find a price,
    // while 10 gives cost 0 and an empty text.
    if (index >= 0 && index < static_cast<int32_t>(_bossList.size())) {
        _cost = _bossList[static_cast<size_t>(index)]->Cost();
        SetValue(CostText, TextFormat::Format(LocalText::NEED_N(), GameHelper::ShortNumber(_cost)));
    } else {
        _cost = 0;
        SetValue(CostText, "");
    }
    // Brings the bar in line with the new cost at once instead of at the next fixed step.
    SetFillAmount(CostProgress, _cost);
}

void EvolutionPage::SetRemainPointsText() {
    SetValue(RemainPointsText, TextFormat::Format(LocalText::HOLD_N_MEDALS(), GameData::TheProfile().Medals));
}

void EvolutionPage::SetFillAmount(Image* image, int64_t cost) {
    if (image != nullptr) {
        GameHelper::SetAffordability(*image, GameData::TheProfile().Gold, cost);
    }
}

// One flag drives both buttons in opposite directions, so a call never leaves Summon and Leave
// shown together.
void EvolutionPage::ShowSummon(bool summon) {
    if (SummonButton != nullptr) {
        SummonButton->gameObject()->SetActive(summon);
    }
    if (LeaveButton != nullptr) {
        LeaveButton->gameObject()->SetActive(!summon);
    }
}

void EvolutionPage::Manual() {
    GameObject* form = AssetManager::Instantiate(ObjectName::ManualPopup);
    if (form == nullptr) {
        spdlog::warn("the boss manual cannot open: no \"{}\" template was loaded", ObjectName::ManualPopup);
        return;
    }
    // The click is heard only if the popup was really pushed.
    if (PopupRootCtrl::PushOrDiscard(form, false)) {
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
    }
}

ActionResult EvolutionPage::Summon() {
    const ActionResult result = PlayerActions::SummonBoss();
    if (result == ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
        ShowSummon(false);
    } else if (result == ActionResult::NeedGold) {
        GameHelper::ShowRefusal(gameObject(), LocalText::NEED_MORE_GOLD());
    }
    return result;
}

ActionResult EvolutionPage::Leave() {
    // With no fight running, leaving would only rebuild the level; the button is not offered then.
    const ActionResult result = PlayerActions::LeaveBoss();
    if (result == ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
        ShowSummon(true);
    }
    return result;
}

void EvolutionPage::MedalTips() {
    GameHelper::ShowFloatingTip(gameObject(), LocalText::HOW_TO_GET_MEDAL());
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

// Done here means that the question was opened, not that skills were reset; the reset itself waits
// for OnConfirm. Each refusal returns before the popup is created.
ActionResult EvolutionPage::ResetSkills() {
    const ActionResult allowed = PlayerActions::CanResetSkills();
    const std::string price = GameHelper::ShortNumber(World::RestoreNeedGold());
    switch (allowed) {
        case ActionResult::Done:
            break;
        case ActionResult::Fighting:
            GameHelper::ShowRefusal(gameObject(), LocalText::RESET_SKILLS_WHEN_BOSS());
            return allowed;
        case ActionResult::NothingToReset:
            GameHelper::ShowRefusal(gameObject(), LocalText::NO_RESETTABLE_SKILLS());
            return allowed;
        // Every remaining refusal is shown as a lack of gold, so a new result with another meaning
        // needs its own case above.
        default:
            GameHelper::ShowRefusal(gameObject(), TextFormat::Format(LocalText::NEED_N_GOLD(), price));
            return allowed;
    }
    StandardPopupCtrl* popup = StandardPopupCtrl::Open(
        LocalText::RESET_SKILLS(), TextFormat::Format(LocalText::RESET_SKILLS_CONTENT(), price), false);
    if (popup == nullptr) {
        return ActionResult::NoScreen;
    }
    // The popup closes whatever the outcome, because ConfirmResetSkills shows any refusal itself.
    popup->OnConfirm = [this, popup] {
        ConfirmResetSkills();
        popup->Close();
    };
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    return ActionResult::Done;
}

// Success changes no widget here; the cells and medals are redrawn by the NotifyResetSkills
// handler.
ActionResult EvolutionPage::ConfirmResetSkills() {
    // Checked again: the price and the fight may have changed while the question was open.
    const ActionResult result = PlayerActions::ResetSkills();
    if (result == ActionResult::Fighting) {
        GameHelper::ShowRefusal(gameObject(), LocalText::RESET_SKILLS_WHEN_BOSS());
    } else if (result == ActionResult::NeedGold) {
        GameHelper::ShowRefusal(
            gameObject(),
            TextFormat::Format(LocalText::NEED_N_GOLD(), GameHelper::ShortNumber(World::RestoreNeedGold())));
    } else if (result == ActionResult::NothingToReset) {
        GameHelper::ShowRefusal(gameObject(), LocalText::NO_RESETTABLE_SKILLS());
    }
    return result;
}

// Buys nothing: it opens the detail popup for the cell, whatever its state, and that popup decides
// whether its button can be used.
void EvolutionPage::Evolute(int32_t column, int32_t row) {
    const EvolutionTableData* data = Cell(column, row);
    if (data == nullptr) {
        return;
    }
    GameObject* form = AssetManager::Instantiate(ObjectName::EvolutionDetailPopup);
    auto* detail = form != nullptr ? form->GetComponent<EvolutionDetailCtrl>() : nullptr;
    if (detail == nullptr) {
        if (form != nullptr) {
            // A form without the expected component was never pushed, so it is destroyed here
            // rather than left behind.
            GameObject::Destroy(form);
        }
        return;
    }
    // Filled before it is pushed, so the popup never reaches the stack without its row and state.
    detail->Init(*data);
    PopupRootCtrl::PushOrDiscard(form, false);
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}
