/*
 * Runs the options popup. Each switch flips a field of GameData::TheOptions() at once, asks for a
 * save, and redraws its label from the stored value. The language works differently: paging
 * changes only _language and its label, and OnDestroy() applies the choice when the popup goes.
 * Restore, once confirmed, wipes the store, starts a new game and jumps to the cover scene.
 */
#include "ui/ConfigurationCtrl.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

#include "core/ArchiveKey.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TextFormat.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "ui/GameState.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

constexpr int32_t LANGUAGE_COUNT = static_cast<int32_t>(kLanguage::Count);
// Read in the language it names, so each language shows its own name.
constexpr const char* LANGUAGE_LABEL_KEY = "sk_language_label";

// Lets the popup be built without some of its texts: an absent one is skipped.
void SetValue(Text* text, const std::string& value) {
    if (text != nullptr) {
        text->Value(value);
    }
}

std::string SwitchLabel(const std::string& name, const std::string& value) {
    return fmt::format(ConfigurationCtrl::SWITCH_TEXT, name, value);
}

std::string OnOff(bool enabled) {
    return enabled ? LocalText::ON() : LocalText::OFF();
}

GameHelper::NumberNotation NotationOf(const Options& options) {
    return options.ScientificNotation ? GameHelper::NumberNotation::Scientific
                                      : GameHelper::NumberNotation::Short;
}

/// Saves the options and plays the switch sound, after a switch has changed them.
void SaveSwitch() {
    GameHelper::AskSave(ArchiveKey::Options);
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
}

/// The language step places away from l, wrapping round the four.
kLanguage StepLanguage(kLanguage l, int32_t step) {
    // Adding the count keeps the left side of % from going negative, as C++ would then give a
    // negative result. One step back from 0 is (0 - 1 + 4) % 4 = 3.
    return static_cast<kLanguage>((static_cast<int32_t>(l) + step + LANGUAGE_COUNT) % LANGUAGE_COUNT);
}

}  // namespace

void ConfigurationCtrl::Start() {
    SetValue(TitleText, LocalText::OPTIONS());
    SetValue(CloseText, LocalText::CLOSE());
    SetValue(RestoreText, LocalText::RESTORE());
    SetSound();
    SetLight();
    SetNotation();
    SetEffects();
    SetFrameRate();
    // Starts the pending choice at the language in use, so closing without paging changes nothing.
    _language = TableDataManager::Language();
    SetLanguage(_language);
    SetValue(VersionText, VERSION_PREFIX + Device::Version());
    if (DebugObject != nullptr) {
        DebugObject->SetActive(false);
    }
}

void ConfigurationCtrl::OnDestroy() {
    // Compares the end result, not the presses: paging all the way round to the same language
    // neither saves nor notifies.
    if (_language == TableDataManager::Language()) {
        return;
    }
    // The table has to change language before the notification goes out, since subscribers fetch
    // their texts again on it and would otherwise get the old ones.
    TableDataManager::Language(_language);
    GameData::TheOptions().Language = _language;
    GameHelper::AskSave(ArchiveKey::Options);
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
}

void ConfigurationCtrl::SwitchSound() {
    GameData::TheOptions().SoundEnabled = !GameData::TheOptions().SoundEnabled;
    GameHelper::AskSave(ArchiveKey::Options);
    // Silent when sound has just gone off: the sound pool plays nothing then.
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
    SetSound();
}

void ConfigurationCtrl::SwitchLight() {
    GameData::TheOptions().LightEnabled = !GameData::TheOptions().LightEnabled;
    GameHelper::AskSave(ArchiveKey::Options);
    // Posted after the option is flipped, so that a subscriber reading it finds the new value.
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLight);
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
    SetLight();
}

void ConfigurationCtrl::SwitchNotation() {
    Options& options = GameData::TheOptions();
    options.ScientificNotation = !options.ScientificNotation;
    // The formatter must have the new notation before the post below, or the redrawn pages would
    // still show numbers in the old one. A language merely paged to stays pending, as this post
    // does not apply it.
    GameHelper::Notation(NotationOf(options));
    GameHelper::AskSave(ArchiveKey::Options);
    // Every page redraws its texts on it, and the numbers are part of those texts.
    NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
    SetNotation();
}

void ConfigurationCtrl::SwitchEffects() {
    GameData::TheOptions().ReducedEffects = !GameData::TheOptions().ReducedEffects;
    SaveSwitch();
    SetEffects();
}

void ConfigurationCtrl::SwitchFrameRate() {
    // A reference, so the assignment below writes straight into the options. Any cap other than
    // the full one switches to full, so an unexpected stored value is replaced at the first press.
    int32_t& cap = GameData::TheOptions().FrameRateCap;
    cap = cap == Options::FRAME_RATE_FULL ? Options::FRAME_RATE_SAVING : Options::FRAME_RATE_FULL;
    SaveSwitch();
    SetFrameRate();
}

void ConfigurationCtrl::PrevLanguage() {
    // The rest of the popup keeps its current language while the player pages; only the language
    // label follows.
    _language = StepLanguage(_language, -1);
    SetLanguage(_language);
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void ConfigurationCtrl::NextLanguage() {
    _language = StepLanguage(_language, 1);
    SetLanguage(_language);
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void ConfigurationCtrl::RestoreGame() {
    StandardPopupCtrl* popup =
        StandardPopupCtrl::Open(LocalText::RESTORE(), LocalText::RESTORE_CONTENT(), false);
    if (popup != nullptr) {
        // Nothing is wiped until the player confirms. The confirmation closes after a failed wipe
        // too, because Restore() catches that error and returns normally.
        popup->OnConfirm = [this, popup] {
            Restore();
            popup->Close();
        };
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void ConfigurationCtrl::Restore() {
    try {
        // The wipe comes first because it can fail. Until it succeeds neither the running game nor
        // the pending language has been touched, so returning early leaves play as it was.
        KeyValueStore::Instance().DeleteAll();
    } catch (const std::runtime_error& error) {
        // The old save is still whole: keep playing it rather than start a game that cannot save.
        spdlog::error("restore: the save could not be wiped: {}", error.what());
        GameHelper::ShowFloatingTip(gameObject(), TableDataManager::GetText(RESTORE_FAILED_KEY));
        AudioManager::Instance().LoadSound(SoundName::UI_Error);
        return;
    }
    // A language paged to but not applied belongs to the wiped game: the popup's end saves nothing.
    _language = TableDataManager::Language();
    // The state is replaced before the jump, so the cover scene opens on the new game.
    GameState::NewGame();
    NotificationCenter::Instance().Post(NotificationName::NotifySceneJump,
                                        std::string_view(SceneName::Cover));
}

void ConfigurationCtrl::Close() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    // Without a popup root there is nothing to pop from, and the press only clicks.
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PopForm(gameObject());
    }
}

void ConfigurationCtrl::SetSound() {
    SetValue(SwitchSoundText, SwitchLabel(LocalText::SOUND(), OnOff(GameData::TheOptions().SoundEnabled)));
}

void ConfigurationCtrl::SetLight() {
    SetValue(SwitchLightText, SwitchLabel(LocalText::LIGHT(), OnOff(GameData::TheOptions().LightEnabled)));
}

void ConfigurationCtrl::SetNotation() {
    const char* value =
        GameData::TheOptions().ScientificNotation ? NOTATION_SCIENTIFIC_KEY : NOTATION_SHORT_KEY;
    SetValue(SwitchNotationText,
             SwitchLabel(TableDataManager::GetText(NOTATION_KEY), TableDataManager::GetText(value)));
}

void ConfigurationCtrl::SetEffects() {
    const char* value = GameData::TheOptions().ReducedEffects ? EFFECTS_REDUCED_KEY : EFFECTS_FULL_KEY;
    SetValue(SwitchEffectsText,
             SwitchLabel(TableDataManager::GetText(EFFECTS_KEY), TableDataManager::GetText(value)));
}

void ConfigurationCtrl::SetFrameRate() {
    // Formatted in two steps: the cap goes into the translated rate text, and the result becomes
    // the value half of the switch label.
    const std::string fps =
        TextFormat::Format(TableDataManager::GetText(FPS_KEY), GameData::TheOptions().FrameRateCap);
    SetValue(SwitchFrameRateText, SwitchLabel(TableDataManager::GetText(FRAME_RATE_KEY), fps));
}

void ConfigurationCtrl::SetLanguage(kLanguage l) {
    // Looks the label up in l, not in the language in use, so a choice can be previewed without
    // applying it.
    SetValue(LanguageText, TableDataManager::GetText(LANGUAGE_LABEL_KEY, l));
}
