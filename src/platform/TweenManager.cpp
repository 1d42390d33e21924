/*
 * Keeps the list of top-level tweens and moves them on once per Update. The To overloads build a
 * ValueTweenCore from two closures, one reading the start value and one writing the blended value,
 * and the Move and Scale helpers build on them. Tweens put into a sequence stay listed until the
 * next Sweep but are skipped, since the sequence drives them. Callbacks may add, kill or clear
 * tweens during an Update, so removal waits until its loop is over.
 */
#include "platform/TweenManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SequenceCore.h"
#include "platform/ValueTweenCore.h"

std::vector<std::shared_ptr<TweenCore>> TweenManager::_tweens;
bool TweenManager::_updating = false;

namespace {

// Exact at both ends (a + (b − a)·k may miss b by a rounding step).
float Lerp(float a, float b, float k) {
    return a * (1.0f - k) + b * k;
}

Vector2 Lerp(Vector2 a, Vector2 b, float k) {
    return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)};
}

Vector3 Lerp(Vector3 a, Vector3 b, float k) {
    return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)};
}

Color Lerp(Color a, Color b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

}  // namespace

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Appending is allowed from a callback during Update, which walks the list by index and not by
    // iterator.
    _tweens.push_back(core);
    return Tween(std::move(core));
}

template <class T>
Tween TweenManager::FromTo(GameObject* target, T from, T to, float duration, std::function<void(T)> setter) {
    // The start is known here, so no capture closure is passed. At k = 0.25, going from 10 to 20
    // hands the setter 12.5.
    auto apply = [from, to, setter = std::move(setter)](float k) { setter(Lerp(from, to, k)); };
    return Add(std::make_shared<ValueTweenCore>(target, duration, nullptr, std::move(apply)));
}

template <class T>
Tween TweenManager::GetterTo(GameObject* target, std::function<T()> getter, std::function<void(T)> setter,
                             T to, float duration) {
    // Shared by both closures: capture fills it when the tween first starts, after any delay, and
    // apply reads it from then on. A value changed during the delay is therefore picked up.
    auto from = std::make_shared<T>();
    auto capture = [from, getter = std::move(getter)] { *from = getter(); };
    auto apply = [from, to, setter = std::move(setter)](float k) { setter(Lerp(*from, to, k)); };
    return Add(std::make_shared<ValueTweenCore>(target, duration, std::move(capture), std::move(apply)));
}

Tween TweenManager::To(GameObject* target, float from, float to, float duration,
                       std::function<void(float)> setter) {
    return FromTo(target, from, to, duration, std::move(setter));
}

Tween TweenManager::To(GameObject* target, Vector2 from, Vector2 to, float duration,
                       std::function<void(Vector2)> setter) {
    return FromTo(target, from, to, duration, std::move(setter));
}

Tween TweenManager::To(GameObject* target, Vector3 from, Vector3 to, float duration,
                       std::function<void(Vector3)> setter) {
    return FromTo(target, from, to, duration, std::move(setter));
}

Tween TweenManager::To(GameObject* target, Color from, Color to, float duration,
                       std::function<void(Color)> setter) {
    return FromTo(target, from, to, duration, std::move(setter));
}

Tween TweenManager::To(GameObject* target, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float duration) {
    return GetterTo(target, std::move(getter), std::move(setter), to, duration);
}

Tween TweenManager::To(GameObject* target, std::function<Vector2()> getter,
                       std::function<void(Vector2)> setter, Vector2 to, float duration) {
    return GetterTo(target, std::move(getter), std::move(setter), to, duration);
}

Tween TweenManager::To(GameObject* target, std::function<Vector3()> getter,
                       std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return GetterTo(target, std::move(getter), std::move(setter), to, duration);
}

Tween TweenManager::To(GameObject* target, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color to, float duration) {
    return GetterTo(target, std::move(getter), std::move(setter), to, duration);
}

Tween TweenManager::Move(GameObject* target, Vector3 to, float duration) {
    // The closures follow target directly, so it must not be null. If the object is destroyed
    // later, the core's target check drops the tween before rendering.
    return To(target, std::function<Vector3()>([target] { return target->Position(); }),
              std::function<void(Vector3)>([target](Vector3 p) { target->Position(p); }), to, duration);
}

Tween TweenManager::MoveLocal(GameObject* target, Vector3 to, float duration) {
    return To(target, std::function<Vector3()>([target] { return target->LocalPosition(); }),
              std::function<void(Vector3)>([target](Vector3 p) { target->LocalPosition(p); }), to, duration);
}

Tween TweenManager::Scale(GameObject* target, Vector3 to, float duration) {
    return To(target, std::function<Vector3()>([target] { return target->LocalScale(); }),
              std::function<void(Vector3)>([target](Vector3 s) { target->LocalScale(s); }), to, duration);
}

Sequence TweenManager::CreateSequence(GameObject* target) {
    auto core = std::make_shared<SequenceCore>(target);
    // Listed like any tween, but not through Add, which would return a plain Tween handle; the
    // Sequence handle needs the SequenceCore itself.
    _tweens.push_back(core);
    return Sequence(std::move(core));
}

int32_t TweenManager::Kill(GameObject* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    // Hits are gathered before any is killed, because a completion callback may add tweens and so
    // invalidate the iteration over the list. The shared pointers also keep the hits alive
    // meanwhile.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& tween : _tweens) {
        // Nested tweens are left to their sequence's CollectTargeting; asking them here too could
        // list them twice.
        if (tween->IsActive() && !tween->IsNested()) {
            tween->CollectTargeting(target, hits);
        }
    }
    int32_t ended = 0;
    for (const auto& tween : hits) {
        // A completion fired by an earlier one may have ended this one already.
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++ended;
        }
    }
    return ended;
}

void TweenManager::Update(float dt) {
    // A callback that calls Update again returns here, so no tween advances twice in a frame.
    if (_updating) {
        return;
    }
    _updating = true;
    // Taken once, so tweens added by callbacks during this pass wait for the next Update and do
    // not lose part of their time.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        // A copy keeps the tween alive while its callbacks run.
        std::shared_ptr<TweenCore> tween = _tweens[i];
        // Checked at each turn, as an earlier callback may have moved this tween into a sequence.
        if (!tween->IsNested()) {
            tween->Advance(dt);
        }
    }
    _updating = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        // The sequence holds its own pointer and still needs the callbacks, so a nested tween
        // leaves the list without Release.
        if (tween->IsNested()) {
            return true;
        }
        if (!tween->IsActive()) {
            // Callbacks may hold handles back to this tween; dropping them lets the memory go once
            // outside handles are gone.
            tween->Release();
            return true;
        }
        return false;
    });
}

void TweenManager::Clear() {
    // The size is read again at each step, so tweens added while others are being killed are ended
    // too. No completion callbacks fire.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = _tweens[i];
        if (!tween->IsNested()) {
            tween->Kill(false);
        }
    }
    // Called from within an Update, this leaves the killed tweens in the list for the sweep that
    // closes the Update, so its index stays valid.
    if (!_updating) {
        Sweep();
    }
}

int32_t TweenManager::ActiveCount() {
    // A sequence counts as one whatever it holds, and ended tweens still waiting for the sweep are
    // left out.
    return static_cast<int32_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->IsActive() && !tween->IsNested();
    }));
}
