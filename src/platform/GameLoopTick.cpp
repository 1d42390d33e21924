#include <algorithm>

#include "platform/AssetSystem.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"

// The loops read the flag the enable and disable notifications keep on the component itself
// (the same as IsActiveAndEnabled for an awake component), so they need not visit its object.
void GameLoop::Tick() {
    RunStarts();
    bool idle = false;
    for (size_t i = 0; i < _tickers.size(); ++i) {
        Component* component = _tickers[i];
        if (component->_started && component->_enableNotified) {
            component->FixedUpdate();
            idle = idle || component->_noFixedUpdate;
        }
    }
    if (idle) {
        std::erase_if(_tickers, [](const Component* component) { return component->_noFixedUpdate; });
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
        if (component != nullptr && !component->_noUpdate && component->_started &&
            component->_enableNotified) {
            component->Update(dt);
        }
    }
    TweenManager::Update(dt);
    AssetSystem::Pump();
    FlushDestroyed();
    SceneManager::ApplyPendingLoad();
}
