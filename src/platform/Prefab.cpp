/*
 * Keeps object templates in one map keyed by name and runs their builders on demand; the map is
 * made on first use, so registration does not depend on the order of static initialisation.
 */
#include "platform/Prefab.h"

#include "platform/GameLoop.h"

std::map<std::string, std::unique_ptr<Prefab>>& Prefabs::Registry() {
    static std::map<std::string, std::unique_ptr<Prefab>> registry;
    return registry;
}

const Prefab* Prefabs::Register(const std::string& name, Prefab::Builder builder) {
    auto& slot = Registry()[name];
    // Replacing a template reuses its Prefab, so pointers handed out earlier stay valid and see
    // the new builder.
    if (slot == nullptr) {
        slot = std::make_unique<Prefab>();
    }
    slot->name = name;
    slot->build = std::move(builder);
    return slot.get();
}

const Prefab* Prefabs::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<const Prefab*> Prefabs::All() {
    std::vector<const Prefab*> all;
    for (const auto& [name, prefab] : Registry()) {
        all.push_back(prefab.get());
    }
    return all;
}

GameObject* Prefabs::Instantiate(const Prefab& prefab, GameObject* parent) {
    BuildScope build;
    return prefab.build(parent);
}
