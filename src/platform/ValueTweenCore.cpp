/*
 * Turns elapsed time into eased progress for the apply callback, and drops both callbacks on
 * release, which frees whatever they captured.
 */
#include "platform/ValueTweenCore.h"

ValueTweenCore::ValueTweenCore(GameObject* target, float duration, std::function<void()> capture,
                               std::function<void(float)> apply)
    : TweenCore(target), _duration(duration), _capture(std::move(capture)), _apply(std::move(apply)) {}

void ValueTweenCore::ShowStart() {
    if (HasCaptured() && !IsKilled()) {
        Apply(0.0f, false);
    }
}

void ValueTweenCore::Capture() {
    if (_capture) {
        _capture();
    }
}

void ValueTweenCore::Render(float time, bool) {
    if (_apply) {
        // Half a second into two seconds evaluates the curve at 0.25; a zero duration goes
        // straight to 1 instead of dividing by zero.
        _apply(Easing::Evaluate(EaseCurve(), _duration > 0.0f ? time / _duration : 1.0f));
    }
}

void ValueTweenCore::OnRelease() {
    _capture = nullptr;
    _apply = nullptr;
}
