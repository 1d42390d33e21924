/*
 * Runs a tween's clock: Advance uses up the delay, captures the start values through Start, then
 * moves the position and closes repetitions through EndCycle until Finish. Apply stands between
 * this timing and a derived class's Render, and drops the tween when its target is gone. Callbacks
 * and hooks may kill, complete or restart the tween they run in, so the timing code saves _run and
 * compares it after such calls. A sequence drives its tweens through FinishRemaining and Seek
 * instead.
 */
#include "platform/TweenCore.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"

namespace {

/// Rides on every tweened object; its destruction (with the object) tells the tweens.
class TweenTargetLink : public Component {
  public:
    explicit TweenTargetLink(std::shared_ptr<TweenTarget> target) : _target(std::move(target)) {}
    // The flag lives in the shared TweenTarget, which tweens keep after the object is deleted.
    ~TweenTargetLink() override { _target->alive = false; }
    const std::shared_ptr<TweenTarget>& Target() const { return _target; }

  private:
    std::shared_ptr<TweenTarget> _target;
};

std::shared_ptr<TweenTarget> TargetOf(GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // A destroyed object gets a dead target instead of null, because null means "no target" and
    // would let the tween play.
    if (object->IsDestroyed()) {
        return std::make_shared<TweenTarget>(TweenTarget{object, false});
    }
    // One link serves every later tween of the object, so they share one alive flag.
    if (auto* link = object->GetComponent<TweenTargetLink>()) {
        return link->Target();
    }
    auto target = std::make_shared<TweenTarget>(TweenTarget{object, true});
    object->AddComponent<TweenTargetLink>(target);
    return target;
}

void Fire(const std::function<void()>& callback) {
    if (callback) {
        // A copy, so the callback may replace or drop the tween's own without harm.
        std::function<void()> call = callback;
        call();
    }
}

}  // namespace

TweenCore::TweenCore(GameObject* target) : _target(TargetOf(target)), _ease(TweenManager::DEFAULT_EASE) {}

GameObject* TweenCore::Target() const {
    return _target != nullptr && _target->alive ? _target->object : nullptr;
}

bool TweenCore::TargetAlive() const {
    // The alive flag is tested first: once it is false, the object pointer must not be followed.
    return _target == nullptr || (_target->alive && !_target->object->IsDestroyed());
}

void TweenCore::SetLoops(int32_t loops, LoopType type) {
    _loops = loops < 0 ? -1 : loops;
    _loopType = type;
}

float TweenCore::Span() const {
    int32_t loops = LoopCount();
    // Delay 0.5, duration 2 and 3 loops give 6.5 seconds; an endless tween counts as one
    // repetition.
    return _delay + Duration() * static_cast<float>(loops < 0 ? 1 : loops);
}

void TweenCore::Apply(float time, bool drive) {
    if (!TargetAlive()) {
        Drop();
        return;
    }
    Render(time, drive);
}

void TweenCore::Start() {
    _started = true;
    // ResetRun clears _started but not _captured, so a restarted tween keeps its first start
    // values.
    if (!_captured) {
        _captured = true;
        Capture();
    }
}

void TweenCore::Advance(float dt) {
    if (!IsActive() || !_playing) {
        return;
    }
    if (!TargetAlive()) {
        Drop();
        return;
    }
    uint32_t run = _run;
    if (!_started) {
        _waited += dt;
        if (_waited < _delay) {
            return;
        }
        // Time beyond the delay goes into the first repetition: with delay 0.5, 0.4 waited and a
        // step of 0.2, it starts 0.1 in.
        dt = _waited - _delay;
        Start();
        if (run != _run || !IsActive()) {
            return;
        }
    }
    float duration = Duration();
    if (duration <= 0.0f) {
        EndCycle(run);
        return;
    }
    _position += dt;
    // A long frame may cross several ends: at duration 1, position 2.2 closes two repetitions and
    // leaves 0.2.
    while (_position >= duration) {
        _position -= duration;
        if (!EndCycle(run)) {
            return;
        }
    }
    bool forward = Forward(_completedLoops);
    Apply(forward ? _position : duration - _position, forward);
}

// Ends the current repetition; false when the tween ended, paused or was restarted meanwhile.
bool TweenCore::EndCycle(uint32_t run) {
    bool forward = Forward(_completedLoops);
    // Shows the exact end of the repetition before callbacks fire, since the frame time usually
    // overshoots it.
    Apply(forward ? Duration() : 0.0f, forward);
    if (run != _run || !IsActive()) {
        return false;
    }
    OnCycleEnd(forward);
    if (run != _run || !IsActive()) {
        return false;
    }
    // The count and the decision on last both come before the step callback, so a SetLoops made
    // there cannot change whether this repetition was the last.
    ++_completedLoops;
    // A tween of no length would repeat without end inside one frame: it plays once.
    bool last = Duration() <= 0.0f || (LoopCount() >= 0 && _completedLoops >= LoopCount());
    Fire(_onStepComplete);
    if (run != _run || !IsActive()) {
        return false;
    }
    if (last) {
        Finish();
        return false;
    }
    BeginCycle();
    return run == _run && IsActive() && _playing;
}

void TweenCore::BeginCycle() {
    if (_loopType == LoopType::Restart) {
        OnRewind(true);
    } else if (Forward(_completedLoops)) {
        // A yoyo's backward run already showed the start; only the nested state starts over.
        OnRewind(false);
    }
}

void TweenCore::Finish() {
    // Set before the callback fires, so a Restart or Kill called from it finds the tween inactive
    // and does nothing.
    _completed = true;
    ++_run;
    Fire(_onComplete);
}

void TweenCore::Complete() {
    // The bump stops an Advance or EndCycle further up the stack if a callback of theirs led here.
    uint32_t run = ++_run;
    if (!TargetAlive()) {
        Drop();
        return;
    }
    if (!_started) {
        Start();
        if (run != _run || !IsActive()) {
            return;
        }
    }
    // An endless tween ends with its current repetition. A yoyo of 4 loops ends on cycle 3, which
    // runs backward, so its end state is the start value.
    int32_t finalCycle = LoopCount() < 0 ? _completedLoops : LoopCount() - 1;
    bool forward = Forward(finalCycle);
    // Jumping from a backward repetition to a forward one resets the nested state first, as
    // BeginCycle would have done.
    if (forward && !Forward(_completedLoops)) {
        OnRewind(false);
    }
    _completedLoops = finalCycle;
    Apply(forward ? Duration() : 0.0f, forward);
    if (run != _run || !IsActive()) {
        return;
    }
    OnCycleEnd(forward);
    if (run != _run || !IsActive()) {
        return;
    }
    Finish();
}

void TweenCore::Pause() {
    if (!_nested) {
        _playing = false;
    }
}

void TweenCore::Play() {
    if (!_nested) {
        _playing = true;
    }
}

void TweenCore::Restart() {
    if (!IsActive() || _nested) {
        return;
    }
    ++_run;
    ShowStart();
    if (!IsActive()) {
        return;
    }
    OnRewind(false);
    ResetRun();
    _playing = true;
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        Complete();
    } else {
        Drop();
    }
}

void TweenCore::Drop() {
    // Ends the tween without firing its completion or step callbacks.
    _killed = true;
    ++_run;
    OnKilled();
}

void TweenCore::CollectTargeting(const GameObject* object, std::vector<std::shared_ptr<TweenCore>>& out) {
    if (_target != nullptr && _target->alive && _target->object == object) {
        out.push_back(shared_from_this());
    }
}

void TweenCore::Release() {
    _onComplete = nullptr;
    _onStepComplete = nullptr;
    OnRelease();
}

void TweenCore::MakeNested() {
    _nested = true;
    _playing = true;
    // A sequence needs a finite length; one repetition matches what Span counts for an endless
    // tween.
    if (_loops < 0) {
        _loops = 1;
    }
    ResetRun();
}

void TweenCore::FinishRemaining() {
    if (!IsActive()) {
        return;
    }
    if (!TargetAlive()) {
        Drop();
        return;
    }
    uint32_t run = _run;
    if (!_started) {
        Start();
        if (run != _run || !IsActive()) {
            return;
        }
    }
    // EndCycle returns false once the last repetition finishes, so this relies on the finite loop
    // count set by MakeNested.
    while (EndCycle(run)) {
    }
}

void TweenCore::Seek(float local) {
    // Before the first capture there are no start values to show. A completed tween may still be
    // sought; a killed one may not.
    if (_killed || !_captured) {
        return;
    }
    float duration = Duration();
    float t = local - _delay;
    if (t <= 0.0f) {
        Apply(0.0f, false);
        return;
    }
    if (duration <= 0.0f) {
        Apply(duration, false);
        return;
    }
    int32_t lastCycle = std::max(LoopCount(), 1) - 1;
    // Clamped to the last cycle: with duration 2, 3 loops and t = 6, cycle is 2 and position 2,
    // the end of the third repetition and not the start of a fourth.
    int32_t cycle = static_cast<int32_t>(std::min(t / duration, static_cast<float>(lastCycle)));
    float position = std::min(t - static_cast<float>(cycle) * duration, duration);
    Apply(Forward(cycle) ? position : duration - position, false);
}

void TweenCore::ResetRun() {
    _waited = 0.0f;
    _position = 0.0f;
    _completedLoops = 0;
    _started = false;
    _completed = false;
}
