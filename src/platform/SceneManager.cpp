/*
 * Owns the top-level objects in two lists, one for the scene and one for those that survive loads,
 * and swaps scenes by name. Load only notes a name; ApplyPendingLoad later hands it to LoadNow,
 * which destroys the old roots, flushes them, resets the pools and runs the builder.
 */
#include "platform/SceneManager.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"

std::map<std::string, SceneManager::Builder> SceneManager::_builders;
std::string SceneManager::_active;
std::string SceneManager::_pending;

std::vector<std::unique_ptr<GameObject>>& SceneManager::Roots(bool persistent) {
    static std::vector<std::unique_ptr<GameObject>> scene;
    static std::vector<std::unique_ptr<GameObject>> kept;
    return persistent ? kept : scene;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

void SceneManager::Load(const std::string& name) {
    _pending = name;
}

void SceneManager::LoadNow(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        // Thrown before anything is destroyed, so an unknown name leaves the current scene intact.
        throw std::invalid_argument("no scene named \"" + name + "\"");
    }
    // Pointers are gathered first so that the destroying loop does not walk the owning list
    // itself.
    std::vector<GameObject*> doomed;
    for (const auto& root : Roots(false)) {
        doomed.push_back(root.get());
    }
    for (GameObject* root : doomed) {
        GameObject::Destroy(root);
    }
    GameLoop::FlushDestroyed();
    ObjectPool::Reset();
    _active = name;
    spdlog::debug("scene {} loading", name);
    BuildScope build;
    it->second();
}

void SceneManager::ApplyPendingLoad() {
    if (_pending.empty()) {
        return;
    }
    std::string name;
    // Emptied before the build, so a Load() made by the builder stays pending for the next call.
    name.swap(_pending);
    LoadNow(name);
}

void SceneManager::Clear() {
    _pending.clear();
    for (bool persistent : {false, true}) {
        std::vector<GameObject*> doomed;
        for (const auto& root : Roots(persistent)) {
            doomed.push_back(root.get());
        }
        for (GameObject* root : doomed) {
            GameObject::Destroy(root);
        }
    }
    GameLoop::FlushDestroyed();
    ObjectPool::Reset();
    _active.clear();
}
