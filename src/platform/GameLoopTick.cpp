#include <algorithm>
#include <cassert>

#include "platform/AssetSystem.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"

namespace {

/// Holds the loop's running flag for one tick or frame; cleared on the way out, a throw included.
class RunningScope {
  public:
    explicit RunningScope(bool& running) : _running(running) {
        assert(!_running && "a tick or frame started inside another");
        _running = true;
    }
    ~RunningScope() { _running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

  private:
    bool& _running;
};

}  // namespace

// The loops read the flag the enable and disable notifications keep on the component itself
// (the same as IsActiveAndEnabled for an awake component), so they need not visit its object.
void GameLoop::Tick() {
    RunningScope running(_running);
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
    RunningScope running(_running);
    _frameTime += dt;
    _deltaTime = dt;
    RunStarts();
    Input::DispatchFrame(dt);
    bool idle = false;
    for (size_t i = 0; i < _framers.size(); ++i) {
        Component* component = _framers[i];
        if (component->_started && component->_enableNotified) {
            component->Update(dt);
            idle = idle || component->_noUpdate;
        }
    }
    if (idle) {
        std::erase_if(_framers, [](const Component* component) { return component->_noUpdate; });
    }
    TweenManager::Update(dt);
    AssetSystem::Pump();
    FlushDestroyed();
    SceneManager::ApplyPendingLoad();
}
