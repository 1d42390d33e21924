#pragma once

#include <functional>

#include "platform/TweenCore.h"

/// A single tween: one value driven from its start to its end along an easing curve. The value
/// itself lives in the setter; this class only hands it the eased progress.
class ValueTweenCore : public TweenCore {
  public:
    /// capture runs once, when the tween first starts (after its delay), to read start values;
    /// it may be empty. apply receives the eased progress: 0 at the start, 1 at the end (an
    /// overshooting curve goes beyond 1 on the way).
    ValueTweenCore(GameObject* target, float duration, std::function<void()> capture,
                   std::function<void(float)> apply);

    float Duration() const override { return _duration; }
    void ShowStart() override;

  protected:
    void Capture() override;
    void Render(float time, bool drive) override;
    void OnRelease() override;

  private:
    float _duration;
    std::function<void()> _capture;
    std::function<void(float)> _apply;
};
