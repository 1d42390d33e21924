/*
 * Restarts the state clock on Play and advances it by scaled time.
 */
#include "platform/Animator.h"

void Animator::Play(const std::string& state) {
    _state = state;
    _stateTime = 0.0f;
}

void Animator::Update(float dt) {
    _stateTime += dt * _speed;
}
