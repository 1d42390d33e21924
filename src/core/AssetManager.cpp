/*
 * Keeps loaded assets in one shared map. Both loaders attach a completion callback that passes
 * results to Store, and GetAsset and Instantiate find nothing under a key until that callback has
 * run.
 */
#include "core/AssetManager.h"

#include <spdlog/spdlog.h>

#include "platform/Prefab.h"

std::unordered_map<std::string, std::shared_ptr<Asset>> AssetManager::_dict;

AssetHandle AssetManager::LoadAsset(const std::string& address, AssetKind kind) {
    AssetHandle handle = AssetSystem::LoadAsset(address, kind);
    // The address is captured by copy because the callback may run after the caller's string is
    // gone. A failed load stores nothing.
    handle.Completed([address](const AssetHandle& done) {
        if (done.Result() != nullptr) {
            Store(address, done.Result());
        }
    });
    return handle;
}

AssetHandle AssetManager::LoadAssets(const std::string& label, AssetKind kind) {
    AssetHandle handle = AssetSystem::LoadAssets(label, kind);
    handle.Completed([](const AssetHandle& done) {
        for (const auto& asset : done.Results()) {
            Store(asset->Name(), asset);
        }
    });
    return handle;
}

void AssetManager::Store(const std::string& key, std::shared_ptr<Asset> asset) {
    // A key is stored once: a second load of the same address or name keeps the first asset.
    if (!_dict.emplace(key, std::move(asset)).second) {
        spdlog::error("asset '{}' was loaded twice; the first one is kept", key);
    }
}

void AssetManager::UnloadAsset(const std::string& address) {
    // Drops only the cache's share of ownership; a pointer from GetAsset stays valid only while
    // something else holds the asset.
    _dict.erase(address);
}

Asset* AssetManager::GetAsset(const std::string& address) {
    auto it = _dict.find(address);
    return it == _dict.end() ? nullptr : it->second.get();
}

void AssetManager::ClearAsset() {
    _dict.clear();
}

GameObject* AssetManager::Instantiate(const std::string& address, GameObject* parent) {
    auto* prefab = GetAsset<PrefabAsset>(address);
    return prefab != nullptr ? Prefabs::Instantiate(prefab->Template(), parent) : nullptr;
}
