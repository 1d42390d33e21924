/*
 * Fills the popup of one evolution cell and carries out its purchase. Init has to come first: it
 * keeps the table row and derives _state from the player's profile, and the prompt and the button
 * follow from that state. Evolute acts on the row and state that Init stored, leaves the actual
 * purchase to PlayerActions::Evolve, and closes the popup only when that reports Done. Start
 * writes just the two fixed labels, which Init never touches, so the order of those two does not
 * matter.
 */
#include "ui/EvolutionDetailCtrl.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "rules/PlayerActions.h"
#include "ui/EvolutionItemCtrl.h"
#include "ui/PopupRootCtrl.h"

namespace {

void Show(Text* text, const std::string& value, Color color) {
    if (text != nullptr) {
        text->Value(value);
        text->Color(color);
    }
}

}  // namespace

void EvolutionDetailCtrl::Start() {
    if (EvoluteText != nullptr) {
        EvoluteText->Value(LocalText::EVOLUTE());
    }
    if (CloseText != nullptr) {
        CloseText->Value(LocalText::CLOSE());
    }
}

bool EvolutionDetailCtrl::Describe(const EvolutionTableData& data, std::string& text) {
    const std::string description = data.Description();
    // Each opening brace counts as one slot: "+{0}%" has one and takes Param0, while a text that
    // uses {0} twice has two and shows Param1 in both places.
    const auto slots = std::count(description.begin(), description.end(), '{');
    try {
        switch (slots) {
            case 0:
                text = description;
                return true;
            case 1:
                // The description is known only at run time, so fmt::runtime is needed to pass it
                // as a format; a bad one then throws and is caught below, with text left
                // unchanged.
                text = fmt::format(fmt::runtime(description), data.Param0());
                return true;
            case 2:
                text = fmt::format(fmt::runtime(description), data.Param1());
                return true;
            default:
                return false;
        }
    } catch (const fmt::format_error& error) {
        // A text the single value cannot fill (a second slot numbered {1}) keeps the popup's own.
        spdlog::error("evolution {}: description '{}' cannot be filled: {}", data.Entry(),
                      data.DescriptionKey(), error.what());
        return false;
    }
}

void EvolutionDetailCtrl::Init(const EvolutionTableData& data) {
    // Only the address is kept, so the row must outlive the popup.
    _data = &data;
    const Profile& profile = GameData::TheProfile();
    if (NameText != nullptr) {
        NameText->Value(data.Name());
    }
    std::string description;
    if (DescText != nullptr && Describe(data, description)) {
        DescText->Value(description);
    }
    if (CostText != nullptr) {
        CostText->Value(data.Cost() > 0 ? TextFormat::Format(LocalText::NEED_N_MEDALS(), data.Cost())
                                        : TableDataManager::GetText(FREE_KEY));
    }

    GameObject* button = EvoluteButton != nullptr ? EvoluteButton->gameObject() : nullptr;
    // Evolved is tested before the need, so a bought cell reads as evolved even if its need is not
    // met. A Need of 0 means the cell has no prerequisite.
    if (profile.GetEvolutionValue(data.Entry()) > 0) {
        _state = EvolutionItemCtrl::STATE_EVOLVED;
        Show(PromptText, LocalText::EVOLVED(), EVOLVED_COLOR);
        if (button != nullptr) {
            button->SetActive(false);
        }
    } else if (data.Need() == 0 || profile.GetEvolutionValue(data.Need()) > 0) {
        _state = EvolutionItemCtrl::STATE_AVAILABLE;
        // Too few medals do not change the state: the cell stays available and only the button
        // stops responding.
        const bool affordable = profile.Medals >= data.Cost();
        if (affordable) {
            Show(PromptText, "", Colors::White);
        } else {
            Show(PromptText, LocalText::NOT_ENOUGH_MEDALS(), NOT_ENOUGH_COLOR);
        }
        if (EvoluteButton != nullptr) {
            EvoluteButton->Interactable(affordable);
        }
    } else {
        _state = EvolutionItemCtrl::STATE_LOCKED;
        // Need holds the entry of another row; if the table has no such row, the prompt is
        // formatted with an empty name.
        const auto* need =
            TableDataManager::GetRow<EvolutionTableData>(TableDataSheet::Evolution, data.Need());
        Show(PromptText, TextFormat::Format(LocalText::NEED_N(), need != nullptr ? need->Name() : ""),
             LOCKED_COLOR);
        if (button != nullptr) {
            button->SetActive(false);
        }
    }
}

void EvolutionDetailCtrl::Evolute() {
    // The button acts only for the cell it was opened as available; the rules test it again.
    if (_data == nullptr || _state != EvolutionItemCtrl::STATE_AVAILABLE ||
        PlayerActions::Evolve(*_data) != ActionResult::Done) {
        return;
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    Close();
}

void EvolutionDetailCtrl::Close() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PopForm(gameObject());
    }
}
