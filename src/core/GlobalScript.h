#pragma once

#include <string>

#include "platform/Component.h"

class GameObject;

/// The object that outlives every scene: it owns the sound tracks and loads the scene the bus
/// asks for.
class GlobalScript : public Component {
  public:
    /// The node whose descendants carry the sound tracks (observed; set by the scene).
    GameObject* SoundTracksRoot = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Not called by the game itself: loads the named scene.
    void JumpScene(const std::string& sceneName);
    /// Not called by the game itself; does nothing.
    void LoadScene(const std::string& sceneName);
};
