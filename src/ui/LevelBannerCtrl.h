#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class CanvasGroup;
class GameObject;
class Text;

/// A large title that grows in over the field, stays a moment and fades: the new level once a
/// level is cleared, a boss's arrival, a boss beaten. Presentation only; it changes nothing.
class LevelBannerCtrl : public Component {
  public:
    static constexpr const char* BOSS_ARRIVES_KEY = "sk_banner_boss_arrives";
    static constexpr const char* BOSS_BEATEN_KEY = "sk_banner_boss_beaten";
    static constexpr float GROW_DURATION = 0.25f;
    static constexpr float HOLD_DURATION = 0.9f;
    static constexpr float FADE_DURATION = 0.45f;
    static constexpr float START_SCALE = 0.6f;

    /// The plate that shows and hides; Title sits on it and Group fades it (all observed).
    GameObject* Plate = nullptr;
    Text* Title = nullptr;
    CanvasGroup* Group = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Shows text as the banner, replacing one still showing.
    void Show(const std::string& text);

  private:
    /// A level was finished, so the next level to start is a new one, not the first of the scene.
    bool _levelFinished = false;
};
