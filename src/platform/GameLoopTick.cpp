#include "platform/AssetSystem.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"

void GameLoop::Tick() {
    RunStarts();
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_started && component->IsActiveAndEnabled()) {
            component->FixedUpdate();
        }
    }
    Physics2D::Step(FIXED_DELTA);
    FlushDestroyed();
    ++_tickCount;
    _fixedTime += FIXED_DELTA;
    SceneManager::ApplyPendingLoad();
}

void GameLoop::Frame(float dt) {
    _frameTime += dt;
    _deltaTime = dt;
    RunStarts();
    Input::DispatchFrame(dt);
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_started && component->IsActiveAndEnabled()) {
            component->Update(dt);
        }
    }
    TweenManager::Update(dt);
    AssetSystem::Pump();
    FlushDestroyed();
    SceneManager::ApplyPendingLoad();
}
