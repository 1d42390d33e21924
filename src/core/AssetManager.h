#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/AssetSystem.h"

class GameObject;

/// The game's cache of loaded assets. An asset loaded by address is kept under its address; the
/// assets of a label load are kept each under its own name. Filled on the main thread when the
/// asset system completes a load; lookups of absent keys answer null.
class AssetManager {
  public:
    /// Starts loading the asset at address as T (TextAsset, SpriteListAsset, AudioClip or
    /// PrefabAsset); on success it is cached under address.
    template <class T>
    static AssetHandle LoadAsset(const std::string& address) {
        return LoadAsset(address, T::KIND);
    }
    /// Starts loading every asset with label as T; each one that loads is cached under its name.
    template <class T>
    static AssetHandle LoadAssets(const std::string& label) {
        return LoadAssets(label, T::KIND);
    }
    static AssetHandle LoadAsset(const std::string& address, AssetKind kind);
    static AssetHandle LoadAssets(const std::string& label, AssetKind kind);

    /// Releases the asset cached under address and forgets the key; nothing if absent.
    static void UnloadAsset(const std::string& address);
    /// The cached asset (observed; the cache owns it until unloaded), or null.
    static Asset* GetAsset(const std::string& address);
    /// The cached asset if it is a T, else null.
    template <class T>
    static T* GetAsset(const std::string& address) {
        return dynamic_cast<T*>(GetAsset(address));
    }
    /// Releases every cached asset and empties the cache.
    static void ClearAsset();
    /// A new copy of the object template cached under address, made under parent (top level of
    /// the scene when null); null when no template is cached there.
    static GameObject* Instantiate(const std::string& address, GameObject* parent = nullptr);

  private:
    static void Store(const std::string& key, std::shared_ptr<Asset> asset);

    static std::unordered_map<std::string, std::shared_ptr<Asset>> _dict;
};
