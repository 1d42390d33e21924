#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

class GameObject;

/// Plays every tween of the game, advanced once per frame by GameLoop::Frame after the
/// components' Update. A tween belongs to a target object (or to none): it can be ended by
/// target, and it is dropped without touching its target once that object is destroyed (no
/// callback fires then). Tweens start playing when made; start values that are read (the
/// getter forms, Move, Scale) are read when the delay is over, at the first Update that
/// reaches the tween. Callbacks may make and end tweens during Update: a tween made meanwhile
/// is first advanced in the next Update.
class TweenManager {
  public:
    /// The ease of every tween that sets none.
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    /// From a fixed start value to an end value over duration seconds; setter receives each
    /// value. The setter may touch the target object freely: it runs only while it lives.
    static Tween To(GameObject* target, float from, float to, float duration,
                    std::function<void(float)> setter);
    static Tween To(GameObject* target, Vector2 from, Vector2 to, float duration,
                    std::function<void(Vector2)> setter);
    static Tween To(GameObject* target, Vector3 from, Vector3 to, float duration,
                    std::function<void(Vector3)> setter);
    static Tween To(GameObject* target, Color from, Color to, float duration,
                    std::function<void(Color)> setter);
    /// From the value getter returns when the tween starts, to an end value.
    static Tween To(GameObject* target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    static Tween To(GameObject* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(GameObject* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(GameObject* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color to, float duration);

    /// The target's world position to to.
    static Tween Move(GameObject* target, Vector3 to, float duration);
    /// The target's local position to to.
    static Tween MoveLocal(GameObject* target, Vector3 to, float duration);
    /// The target's local scale to to.
    static Tween Scale(GameObject* target, Vector3 to, float duration);
    /// An empty sequence, playing; its elements are placed right after.
    static Sequence CreateSequence(GameObject* target = nullptr);

    /// Ends every tween whose target is target, nested ones included; with complete each jumps
    /// to its end and fires its completion. Returns how many were ended.
    static int32_t Kill(GameObject* target, bool complete = false);
    /// Advances every top-level tween by dt seconds, in the order they were made.
    static void Update(float dt);
    /// Ends every tween without callbacks (scene change, tests).
    static void Clear();
    /// Top-level tweens still playing or paused.
    static int32_t ActiveCount();

  private:
    static Tween Add(std::shared_ptr<TweenCore> core);
    template <class T>
    static Tween FromTo(GameObject* target, T from, T to, float duration, std::function<void(T)> setter);
    template <class T>
    static Tween GetterTo(GameObject* target, std::function<T()> getter, std::function<void(T)> setter, T to,
                          float duration);
    static void Sweep();

    /// Owned: the top-level tweens, in the order they were made.
    static std::vector<std::shared_ptr<TweenCore>> _tweens;
    static bool _updating;
};
