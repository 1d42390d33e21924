/*
 * Carries components from registration through Awake, OnEnable and Start to OnDestroy and
 * deletion. A new component is filed in the static lists and woken at once, when the outermost
 * build ends, or when its object first becomes active. Waking leads into RefreshEnabled, which
 * pairs enable and disable notices and tells RunStarts that there is work. Destroyed objects wait
 * in a queue for FlushDestroyed, which Tick and Frame call after their walks.
 */
#include "platform/GameLoop.h"

#include <algorithm>
#include <cassert>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"

std::vector<Component*> GameLoop::_components;
std::vector<Component*> GameLoop::_pendingAwake;
std::vector<Component*> GameLoop::_unstarted;
std::vector<Component*> GameLoop::_tickers;
std::vector<Component*> GameLoop::_framers;
std::vector<GameObject*> GameLoop::_destroyQueue;
int32_t GameLoop::_buildDepth = 0;
bool GameLoop::_running = false;
bool GameLoop::_registryHasHoles = false;
bool GameLoop::_startsDue = false;
int64_t GameLoop::_tickCount = 0;
float GameLoop::_fixedTime = 0.0f;
double GameLoop::_frameTime = 0.0;
float GameLoop::_deltaTime = 0.0f;
bool GameLoop::_shown = true;

void Component::enabled(bool value) {
    if (_enabled == value) {
        return;
    }
    // Before Awake nothing is sent: RefreshEnabled ignores a sleeping component, and Wake asks
    // again afterwards.
    _enabled = value;
    GameLoop::RefreshEnabled(this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

void GameLoop::RunStarts() {
    // Only an enable can make a waiting component ready: without one since the last pass, the
    // list has nothing to start.
    if (!_startsDue) {
        return;
    }
    // Cleared before the walk, so a component enabled by some Start behind the current index
    // raises it again for the next call.
    _startsDue = false;
    // By index: a Start may make components (which start in this pass) or destroy some.
    bool started = false;
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i];
        if (component != nullptr && !component->_started && component->_awoken &&
            component->IsActiveAndEnabled()) {
            component->_started = true;
            started = true;
            component->Start();
        }
    }
    if (started) {
        std::erase_if(_unstarted,
                      [](const Component* component) { return component == nullptr || component->_started; });
    }
}

void GameLoop::Reset() {
    assert(!_running && _buildDepth == 0 && _components.empty() && _pendingAwake.empty() &&
           _destroyQueue.empty() && "the loop is reset only with the scene cleared");
    _unstarted.clear();
    _tickers.clear();
    _framers.clear();
    _registryHasHoles = false;
    _startsDue = false;
    _tickCount = 0;
    _fixedTime = 0.0f;
    _frameTime = 0.0;
    _deltaTime = 0.0f;
}

void GameLoop::BeginBuild() {
    ++_buildDepth;
}

void GameLoop::EndBuild() {
    assert(_buildDepth > 0 && "EndBuild without its BeginBuild");
    if (--_buildDepth > 0) {
        return;
    }
    std::vector<Component*> pending;
    // Swapped out first: an Awake may open a build of its own, which fills and drains
    // _pendingAwake while this loop runs.
    pending.swap(_pendingAwake);
    for (Component* component : pending) {
        // The list may name a component twice, from Register and from Wake. One on an inactive
        // object is dropped here; RefreshActive wakes it when the object becomes active.
        if (!component->_awoken && component->gameObject()->ActiveInHierarchy()) {
            Wake(component);
        }
    }
}

void GameLoop::Register(Component* component) {
    assert(component->gameObject() != nullptr && "a component registers once it is on its object");
    component->_registryIndex = _components.size();
    _components.push_back(component);
    _unstarted.push_back(component);
    _tickers.push_back(component);
    _framers.push_back(component);
    if (_buildDepth > 0) {
        _pendingAwake.push_back(component);
    } else if (component->gameObject()->ActiveInHierarchy()) {
        Wake(component);
    }
}

void GameLoop::Unregister(Component* component) {
    // Index and pointer must both match, so a second call changes nothing here. The slot turns
    // null so that other indices hold; _tickers and _framers keep the pointer until FlushDestroyed
    // rebuilds them.
    if (component->_registryIndex < _components.size() &&
        _components[component->_registryIndex] == component) {
        _components[component->_registryIndex] = nullptr;
        _registryHasHoles = true;
    }
    if (!component->_started) {
        auto it = std::find(_unstarted.begin(), _unstarted.end(), component);
        if (it != _unstarted.end()) {
            *it = nullptr;
        }
    }
}

void GameLoop::Wake(Component* component) {
    if (component->_awoken) {
        return;
    }
    if (_buildDepth > 0) {
        _pendingAwake.push_back(component);
        return;
    }
    // Set before Awake, so an Awake that switches its object off and on does not run again. If it
    // leaves the component disabled, no OnEnable follows.
    component->_awoken = true;
    component->Awake();
    RefreshEnabled(component);
}

void GameLoop::RefreshEnabled(Component* component) {
    bool wanted = component->_awoken && component->IsActiveAndEnabled();
    if (wanted && !component->_enableNotified) {
        // Recorded before the handler, so an OnEnable that disables its own component gets the
        // matching OnDisable from inside, and repeated calls send nothing twice.
        component->_enableNotified = true;
        _startsDue = _startsDue || !component->_started;
        component->OnEnable();
    } else if (!wanted && component->_enableNotified) {
        component->_enableNotified = false;
        component->OnDisable();
    }
}

void GameLoop::QueueDestroy(GameObject* object) {
    _destroyQueue.push_back(object);
}

namespace {

void CollectComponents(GameObject* object, std::vector<Component*>& out) {
    // Children come first, so OnDestroy runs from the deepest objects up to the destroyed one.
    for (const auto& child : object->Children()) {
        CollectComponents(child.get(), out);
    }
    for (const auto& component : object->Components()) {
        out.push_back(component.get());
    }
}

bool HasDestroyedAncestor(GameObject* object) {
    for (GameObject* parent = object->Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void GameLoop::FlushDestroyed() {
    // Handlers of OnDestroy may destroy more objects; the queue is walked until it is empty.
    while (!_destroyQueue.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(_destroyQueue);
        // An object whose ancestor also goes is deleted with that ancestor.
        std::erase_if(queue, HasDestroyedAncestor);
        for (GameObject* object : queue) {
            std::vector<Component*> components;
            CollectComponents(object, components);
            for (Component* component : components) {
                // A component that never awoke gets no OnDestroy, but still leaves the registry
                // before the erase below frees it.
                if (component->_awoken) {
                    component->OnDestroy();
                }
                Unregister(component);
            }
            ObjectPool::Forget(object);
            auto& owner = object->OwnerList();
            auto it = std::find_if(owner.begin(), owner.end(),
                                   [object](const auto& p) { return p.get() == object; });
            if (it != owner.end()) {
                owner.erase(it);
            }
        }
    }
    if (_registryHasHoles) {
        std::erase(_components, nullptr);
        _tickers.clear();
        _framers.clear();
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* component = _components[i];
            // With A, B, C at 0, 1, 2 and B gone, C moves to 1. Creation order holds, and
            // components known to have no tick or frame work stay out of the rebuilt walks.
            component->_registryIndex = i;
            if (!component->_noFixedUpdate) {
                _tickers.push_back(component);
            }
            if (!component->_noUpdate) {
                _framers.push_back(component);
            }
        }
        _registryHasHoles = false;
    }
}
