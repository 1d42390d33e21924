#pragma once

#include "core/kLanguage.h"
#include "platform/Component.h"

class GameObject;
class Text;

/// The options popup: the sound and light switches (applied and saved at once), the language
/// pager (applied when the popup goes away), the version label and the restore of the game.
class ConfigurationCtrl : public Component {
  public:
    /// The widgets of the popup (observed; the popup's object tree owns them).
    Text* TitleText = nullptr;
    Text* CloseText = nullptr;
    Text* SwitchSoundText = nullptr;
    Text* SwitchLightText = nullptr;
    Text* SwitchNotationText = nullptr;
    Text* SwitchEffectsText = nullptr;
    Text* SwitchFrameRateText = nullptr;
    Text* LanguageText = nullptr;
    Text* RestoreText = nullptr;
    Text* VersionText = nullptr;
    /// Kept hidden in the game.
    GameObject* DebugObject = nullptr;

    /// The two texts of a switch label, four spaces apart.
    static constexpr const char* SWITCH_TEXT = "{0}    {1}";
    static constexpr const char* VERSION_PREFIX = "V ";
    /// Told when the save store refuses the wipe (the game then goes on as it was).
    static constexpr const char* RESTORE_FAILED_KEY = "sk_restore_failed";
    /// The comfort switches' names and values.
    static constexpr const char* NOTATION_KEY = "sk_notation";
    static constexpr const char* NOTATION_SHORT_KEY = "sk_notation_short";
    static constexpr const char* NOTATION_SCIENTIFIC_KEY = "sk_notation_scientific";
    static constexpr const char* EFFECTS_KEY = "sk_effects";
    static constexpr const char* EFFECTS_FULL_KEY = "sk_effects_full";
    static constexpr const char* EFFECTS_REDUCED_KEY = "sk_effects_reduced";
    static constexpr const char* FRAME_RATE_KEY = "sk_frame_rate";
    static constexpr const char* FPS_KEY = "sk_fps";

    void Start() override;
    /// Applies the paged language when it differs from the current one.
    void OnDestroy() override;

    void SwitchSound();
    void SwitchLight();
    /// The short form or the scientific one for every number shown; the pages redraw at once.
    void SwitchNotation();
    void SwitchEffects();
    /// 60 or 30 frames per second at most.
    void SwitchFrameRate();
    void PrevLanguage();
    void NextLanguage();
    /// Asks for confirmation, then wipes the save and boots again as a first launch.
    void RestoreGame();
    void Close();

    void SetSound();
    void SetLight();
    void SetNotation();
    void SetEffects();
    void SetFrameRate();
    /// Shows the name of language l, written in that language.
    void SetLanguage(kLanguage l);

  private:
    /// The confirmed restore: every stored value goes, the records start afresh, the game boots.
    void Restore();

    kLanguage _language = kLanguage::English;
};
