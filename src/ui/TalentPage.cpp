/*
 * Lists the talents, sells their levels and leads the player through a reborn. Start makes the
 * rows and wires each button to UpgradeTalent, while Awake ties each notification to the page
 * texts it redraws. Purchases and reborns are decided by PlayerActions; this page turns the
 * results into sounds, tips and popups. A reborn takes two steps: Reborn tests and asks, and
 * ConfirmReborn carries it out.
 */
#include "ui/TalentPage.h"

#include <string>

#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/ObjectName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/TalentItemCtrl.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

void SetValue(Text* text, std::string value) {
    if (text != nullptr) {
        text->Value(std::move(value));
    }
}

}  // namespace

void TalentPage::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyStartLevel, this, [this] { SetPromptText(); });
    bus.Subscribe(N::NotifyFinishLevel, this, [this] {
        SetGainGemsText();
        SetSaveCoinText();
    });
    // The rows subscribe to this notification themselves, so only the page's own texts are redrawn
    // here.
    bus.Subscribe(N::NotifyReborn, this, [this] {
        SetGainGemsText();
        SetSaveCoinText();
        SetHaveGemsText();
    });
    bus.Subscribe(N::NotifyTalent, this, [this] { SetHaveGemsText(); });
    bus.Subscribe(N::NotifyReward, this, [this] { SetHaveGemsText(); });
}

void TalentPage::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

void TalentPage::Start() {
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        TalentItemCtrl* item = nullptr;
        // The first table row takes the item already placed in the layout, and later ones are
        // copies of the prefab. Three talents therefore give one placed row and two copies. The
        // test relies on the push_back at the end of each pass.
        if (_items.empty()) {
            item = TalentItemTemplate;
        } else if (TalentItemPrefab != nullptr && TalentItemTemplate != nullptr) {
            GameObject* parent = TalentItemTemplate->gameObject()->Parent();
            item = Prefabs::Instantiate(*TalentItemPrefab, parent)->GetComponent<TalentItemCtrl>();
        }
        // Without the template or the prefab no further row can be made; the rows made so far stay
        // and the texts are still set.
        if (item == nullptr) {
            break;
        }
        const int32_t entry = row->Entry();
        item->gameObject()->Name("Item" + std::to_string(entry));
        item->Init(entry);
        if (item->TalentButton != nullptr) {
            // The entry is captured by value, so each button keeps buying its own talent after the
            // loop has moved on.
            item->TalentButton->AddListener([this, entry] { UpgradeTalent(entry); });
        }
        _items.push_back(item);
    }
    SetText();
}

void TalentPage::SetText() {
    SetValue(RebornText, LocalText::REBORN());
    SetPromptText();
    SetGainGemsText();
    SetSaveCoinText();
    SetHaveGemsText();
}

void TalentPage::SetPromptText() {
    SetValue(PromptText, TextFormat::Format(LocalText::NEXT_GEM(), World::NextTalentLevel()));
}

void TalentPage::SetGainGemsText() {
    SetValue(GainPointsText,
             TextFormat::Format(LocalText::GAIN_N(), GameHelper::ShortNumber(World::RebornGainGems())));
}

void TalentPage::SetSaveCoinText() {
    SetValue(SaveCoinsText, TextFormat::Format(LocalText::REBORN_KEEP_COINS(),
                                               GameHelper::ShortNumber(World::RebornSaveCoin())));
}

void TalentPage::SetHaveGemsText() {
    SetValue(RemainPointsText,
             TextFormat::Format(LocalText::HOLD_N(), GameHelper::ShortNumber(GameData::TheProfile().Gems)));
}

ActionResult TalentPage::UpgradeTalent(int32_t entry) {
    // Nothing is redrawn here: the page and its rows do that on NotifyTalent. Results other than
    // Done and NeedGems pass without sound or tip.
    const ActionResult result = PlayerActions::BuyTalent(entry);
    if (result == ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
    } else if (result == ActionResult::NeedGems) {
        GameHelper::ShowRefusal(gameObject(), LocalText::NEED_MORE_GEMS());
    }
    return result;
}

ActionResult TalentPage::Reborn() {
    // This only asks whether a reborn is allowed; the reborn itself waits for ConfirmReborn.
    const ActionResult allowed = PlayerActions::CanReborn();
    if (allowed != ActionResult::Done) {
        GameHelper::ShowRefusal(gameObject(), LocalText::REBORN_NEED_GEM());
        return allowed;
    }
    // Opened as non-modal, so the close button stays and the player can back out without
    // confirming.
    StandardPopupCtrl* popup = StandardPopupCtrl::Open(LocalText::REBORN(), RebornContent(), false);
    if (popup == nullptr) {
        return ActionResult::NoScreen;
    }
    // Set after Open because the callback needs the popup it will close. It holds plain pointers
    // to the page and the popup, so both must still live when the player confirms.
    popup->OnConfirm = [this, popup] { ConfirmReborn(popup); };
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    return ActionResult::Done;
}

std::string TalentPage::RebornContent() {
    // A player saving gold toward a boss must know before confirming whether it goes.
    const int64_t gold = GameData::TheProfile().Gold;
    std::string content = LocalText::REBORN_CONTENT();
    // Keeping gold takes precedence over the amount held: any nonzero KeepGold gives the kept
    // sentence, even with no gold. If gold is not kept and there is none to lose, the text says
    // nothing about it.
    if (GameData::KeepGold() != 0) {
        content += " " + TableDataManager::GetText(GOLD_KEPT_KEY);
    } else if (gold > 0) {
        content +=
            " " + TextFormat::Format(TableDataManager::GetText(GOLD_LOST_KEY), GameHelper::ShortNumber(gold));
    }
    return content;
}

void TalentPage::ConfirmReborn(StandardPopupCtrl* popup) {
    // Tested again: the level may have dropped (another reborn) since the popup opened.
    if (PlayerActions::Reborn() != ActionResult::Done) {
        GameHelper::ShowRefusal(gameObject(), LocalText::REBORN_NEED_GEM());
    }
    // Reached after a refusal as well, so the question does not stay open once it has been
    // answered. Close plays the click sound, so none is played here.
    popup->Close();
}

void TalentPage::GemsTips() {
    GameHelper::ShowFloatingTip(gameObject(), LocalText::HOW_TO_GET_GEMS());
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}
