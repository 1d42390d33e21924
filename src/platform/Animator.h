#pragma once

#include <string>

#include "platform/Component.h"

/// Plays named animation states on its object's sprite. The state machine is the renderer's:
/// this component keeps which state plays, how fast, and how far into it the clock has run.
class Animator : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Animator; }
    /// Switches to state and starts it from its beginning.
    void Play(const std::string& state);
    /// The state last asked for (empty before the first Play).
    const std::string& State() const { return _state; }
    /// Playback rate: 1 normal, 0 frozen, 2 twice as fast.
    float Speed() const { return _speed; }
    void Speed(float speed) { _speed = speed; }
    /// Seconds of the current state played so far, scaled by Speed.
    float StateTime() const { return _stateTime; }

    void Update(float dt) override;

  private:
    std::string _state;
    float _speed = 1.0f;
    float _stateTime = 0.0f;
};
