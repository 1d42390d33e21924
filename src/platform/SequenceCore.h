#pragma once

#include <memory>
#include <vector>

#include "platform/TweenCore.h"

/// A timeline of tweens, each placed at a start time; it plays them as one tween (its own delay,
/// loops and callbacks apply to the whole). Its timeline runs linearly: its ease is not used.
class SequenceCore : public TweenCore {
  public:
    explicit SequenceCore(GameObject* target);

    /// Places tween after everything placed so far.
    void Append(const std::shared_ptr<TweenCore>& tween);
    /// Places tween at the start of the element placed last, so both run together.
    void Join(const std::shared_ptr<TweenCore>& tween);
    /// Places tween at atTime seconds from the sequence's start.
    void Insert(float atTime, const std::shared_ptr<TweenCore>& tween);
    /// Adds a pause of seconds at the end.
    void AppendInterval(float seconds);

    float Duration() const override { return _duration; }
    void ShowStart() override;
    void CollectTargeting(const GameObject* object, std::vector<std::shared_ptr<TweenCore>>& out) override;

  protected:
    void Render(float time, bool drive) override;
    void OnCycleEnd(bool forward) override;
    void OnRewind(bool render) override;
    void OnKilled() override;
    void OnRelease() override;

  private:
    struct Element {
        std::shared_ptr<TweenCore> tween;
        float start = 0.0f;
        float fed = 0.0f;  ///< local time handed to the tween so far in this repetition
    };

    void Place(float start, const std::shared_ptr<TweenCore>& tween);

    std::vector<Element> _elements;  ///< sorted by start, in placing order among equal starts
    float _duration = 0.0f;
    float _lastStart = 0.0f;
};
