#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

/// Scenes by name. A scene is a builder that makes its top-level objects; loading one destroys
/// every object of the current scene except those kept with DontDestroyOnLoad.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    /// Asks for a scene; it replaces the current one at the end of the running tick or frame.
    static void Load(const std::string& name);
    /// Replaces the current scene at once (start-up and tests; never from inside a handler).
    static void LoadNow(const std::string& name);
    /// The scene built last ("" before the first).
    static const std::string& ActiveScene() { return _active; }
    /// The scene asked for with Load() and not yet built ("" when none).
    static const std::string& PendingScene() { return _pending; }
    /// Performs a load asked for with Load(); the loop calls it.
    static void ApplyPendingLoad();
    /// Destroys every object, persistent ones included, and forgets the pending load.
    static void Clear();

    /// Top-level objects of the scene, or the ones that survive scene loads.
    static std::vector<std::unique_ptr<GameObject>>& Roots(bool persistent);
    /// The first T among the current scene's active objects (depth first), or null.
    template <class T>
    static T* FindInScene() {
        for (const auto& root : Roots(false)) {
            if (auto* found = root->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

  private:
    static std::map<std::string, Builder> _builders;
    static std::string _active;
    static std::string _pending;
};
