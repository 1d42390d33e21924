/*
 * Passes calls on to the shared TweenCore behind a null check, so an empty handle does nothing and
 * answers false, zero or null. Setters return this same handle, not a copy, which lets calls
 * chain.
 */
#include "platform/Tween.h"

Tween& Tween::SetEase(Ease ease) {
    if (_core != nullptr) {
        _core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core != nullptr) {
        _core->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    if (_core != nullptr) {
        _core->SetLoops(loops, type);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Ended tweens take no new callback: the manager's sweep releases the callbacks of an ended
    // tween, and one stored later could hold a handle to its own tween and keep both alive.
    if (_core != nullptr && _core->IsActive()) {
        _core->SetOnComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core != nullptr && _core->IsActive()) {
        _core->SetOnStepComplete(std::move(callback));
    }
    return *this;
}

void Tween::Pause() {
    if (_core != nullptr) {
        _core->Pause();
    }
}

void Tween::Play() {
    if (_core != nullptr) {
        _core->Play();
    }
}

void Tween::Restart() {
    if (_core != nullptr) {
        _core->Restart();
    }
}

void Tween::Kill(bool complete) {
    if (_core != nullptr) {
        _core->Kill(complete);
    }
}

bool Tween::IsActive() const {
    return _core != nullptr && _core->IsActive();
}

bool Tween::IsPlaying() const {
    return _core != nullptr && _core->IsPlaying();
}

float Tween::Duration() const {
    return _core != nullptr ? _core->Duration() : 0.0f;
}

GameObject* Tween::Target() const {
    return _core != nullptr ? _core->Target() : nullptr;
}
