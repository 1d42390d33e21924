#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class CanvasGroup;
class GameObject;
class Text;

/// A large title that grows in over the field, stays a moment and fades: the new level once a
/// level is cleared, a boss's arrival, a boss beaten. Boss news is never cut short: what comes
/// while it shows waits for its end. Level banners come at most once every LEVEL_GAP seconds and
/// follow the level reached while they show, so levels passing quickly never stack into a band
/// that stays. A reborn clears the banner. Presentation only; it changes nothing.
class LevelBannerCtrl : public Component {
  public:
    static constexpr const char* BOSS_ARRIVES_KEY = "sk_banner_boss_arrives";
    static constexpr const char* BOSS_BEATEN_KEY = "sk_banner_boss_beaten";
    static constexpr float GROW_DURATION = 0.25f;
    static constexpr float HOLD_DURATION = 0.9f;
    static constexpr float FADE_DURATION = 0.45f;
    static constexpr float START_SCALE = 0.6f;
    /// Seconds from one level banner's start to the next one's at the soonest.
    static constexpr float LEVEL_GAP = 4.0f;

    /// The plate that shows and hides; Title sits on it and Group fades it (all observed).
    GameObject* Plate = nullptr;
    Text* Title = nullptr;
    CanvasGroup* Group = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    /// Shows boss news now, unless other news still shows: then it follows that.
    void ShowNews(const std::string& text);
    /// Shows the level reached, now or as soon as the screen is free and the gap has passed.
    void ShowLevel();

  private:
    enum class Showing { Nothing, Level, News };

    void Play(const std::string& text, Showing kind);
    /// A banner ended (or the gap passed): the next one waiting, if it may show now.
    void PlayWaiting();
    void Clear();

    /// A level was finished, so the next level to start is a new one, not the first of the scene.
    bool _levelFinished = false;
    Showing _showing = Showing::Nothing;
    std::vector<std::string> _waitingNews;
    bool _levelWaiting = false;
    /// Seconds since the last level banner started.
    float _sinceLevel = LEVEL_GAP;
};
