#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameObject;

/// An object template: a named builder that makes a fresh copy of an object tree under a parent.
struct Prefab {
    using Builder = std::function<GameObject*(GameObject* parent)>;

    std::string name;
    Builder build;
};

/// Every template the game can make, registered by name at start-up.
class Prefabs {
  public:
    /// Registers (or replaces) a template and returns it; the returned pointer stays valid.
    static const Prefab* Register(const std::string& name, Prefab::Builder builder);
    /// The template of that name, or null.
    static const Prefab* Find(const std::string& name);
    /// Every registered template, in name order.
    static std::vector<const Prefab*> All();
    /// Builds a copy under parent inside a build, so its components wake with their fields set.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent);

  private:
    static std::map<std::string, std::unique_ptr<Prefab>>& Registry();
};
