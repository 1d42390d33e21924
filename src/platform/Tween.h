#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Ease.h"
#include "platform/TweenCore.h"

class GameObject;

/// A handle to a tween made by the TweenManager. Copies share the same tween. A handle stays
/// safe to use after its tween ended (completed, killed or dropped with its target): every
/// call then does nothing and the queries answer false. An empty handle behaves the same.
/// The setters return the handle so that they chain; set delay and loops before the tween is
/// added to a sequence.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// Seconds of waiting before it starts (start values are read when the delay is over).
    Tween& SetDelay(float seconds);
    /// loops: number of repetitions, −1 for endless (inside a sequence: once).
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    /// Called once, when the last repetition ends or when killed with complete.
    Tween& OnComplete(std::function<void()> callback);
    /// Called at the end of every repetition, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);

    void Pause();
    void Play();
    /// From the beginning again, delay included, playing even when it was paused.
    void Restart();
    /// Ends it; with complete it jumps to its end state and fires OnComplete first.
    void Kill(bool complete = false);

    /// Neither completed nor killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Length of one repetition in seconds (0 for an empty handle).
    float Duration() const;
    /// The target object, or null when there is none or it was destroyed.
    GameObject* Target() const;

    const std::shared_ptr<TweenCore>& Core() const { return _core; }

  protected:
    std::shared_ptr<TweenCore> _core;
};
