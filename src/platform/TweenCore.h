#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"

class GameObject;

/// How the repetitions of a looping tween follow each other.
enum class LoopType : uint8_t {
    Restart,  ///< every repetition plays again from the start
    Yoyo,     ///< repetitions alternate forward and backward (start → end → start → ...)
};

/// A target object as the tweens see it. A hidden component on the object clears alive when the
/// object is deleted, so a tween can tell that its target is gone without touching freed memory.
struct TweenTarget {
    GameObject* object = nullptr;  ///< observed; valid only while alive
    bool alive = true;
};

/// The timing shared by single tweens and sequences: delay, repetitions, direction, pause,
/// completion callbacks and the target object. Held through shared pointers by the tween
/// manager (while it plays at top level), by the sequence it belongs to and by every handle.
/// Times are in seconds of frame time.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// The target object, or null when there is none or it was destroyed.
    GameObject* Target() const;
    /// Neither completed nor killed.
    bool IsActive() const { return !_killed && !_completed; }
    bool IsPlaying() const { return IsActive() && _playing; }
    bool IsKilled() const { return _killed; }
    /// Part of a sequence, which drives it; its own Pause, Play and Restart are ignored.
    bool IsNested() const { return _nested; }

    void SetEase(Ease ease) { _ease = ease; }
    /// Seconds of waiting before the first repetition starts.
    void SetDelay(float seconds) { _delay = seconds; }
    /// loops: number of repetitions, −1 for endless; 0 and 1 both mean play once.
    void SetLoops(int32_t loops, LoopType type);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    /// Called at the end of every repetition, the last one included (before the completion).
    void SetOnStepComplete(std::function<void()> callback) { _onStepComplete = std::move(callback); }

    /// Length of one repetition.
    virtual float Duration() const = 0;
    /// The time it takes inside a sequence: delay plus every repetition.
    float Span() const;

    /// Moves time on by dt seconds, firing the callbacks of every boundary crossed.
    void Advance(float dt);
    void Pause();
    void Play();
    /// From the beginning again (delay included), playing, with the start values shown.
    void Restart();
    /// Ends the tween; with complete it first jumps to its end state and fires its completion.
    void Kill(bool complete);

    /// Gathers this tween, or the tweens nested in it, whose target is object.
    virtual void CollectTargeting(const GameObject* object, std::vector<std::shared_ptr<TweenCore>>& out);
    /// Drops every callback and setter (breaks reference cycles through handles once it ended).
    void Release();

    /// The hooks below are how a sequence drives the tweens it holds.
    void MakeNested();
    /// Plays every remaining repetition to its end at once, with callbacks.
    void FinishRemaining();
    /// Shows the state at local seconds since its start in the sequence, without callbacks.
    void Seek(float local);
    /// Shows its start state (when it has started once), without callbacks.
    virtual void ShowStart() = 0;
    /// Back to before the start; captured start values are kept.
    void ResetRun();

  protected:
    explicit TweenCore(GameObject* target);

    Ease EaseCurve() const { return _ease; }
    /// Reads the start values; runs once, when the first repetition first starts.
    virtual void Capture() {}
    /// Shows time (0..Duration) of a repetition. drive: playing forward, so nested tweens get
    /// their callbacks; otherwise only the state is shown.
    virtual void Render(float time, bool drive) = 0;
    /// A repetition reached its end (forward: in the play direction).
    virtual void OnCycleEnd(bool /*forward*/) {}
    /// A repetition starts from the beginning; render: show the start state first.
    virtual void OnRewind(bool /*render*/) {}
    virtual void OnKilled() {}
    virtual void OnRelease() {}
    bool HasCaptured() const { return _captured; }
    /// Render unless the target is gone, in which case the tween is dropped untouched.
    void Apply(float time, bool drive);

  private:
    bool TargetAlive() const;
    bool Forward(int32_t cycle) const { return _loopType == LoopType::Restart || cycle % 2 == 0; }
    int32_t LoopCount() const { return _loops < 0 ? -1 : (_loops == 0 ? 1 : _loops); }
    void Start();
    bool EndCycle(uint32_t run);
    void BeginCycle();
    void Finish();
    void Complete();
    void Drop();

    std::shared_ptr<TweenTarget> _target;
    Ease _ease;
    float _delay = 0.0f;
    int32_t _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void()> _onComplete;
    std::function<void()> _onStepComplete;

    float _waited = 0.0f;    ///< delay time gathered so far
    float _position = 0.0f;  ///< time within the current repetition
    int32_t _completedLoops = 0;
    /// Bumped by every restart, kill and completion, so a loop that ran a callback can tell
    /// that the tween changed under it.
    uint32_t _run = 0;
    bool _started = false;
    bool _captured = false;
    bool _playing = true;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
};
