#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

class GameObject;
struct Prefab;

/// Hands out copies of templates and takes them back instead of destroying them. A despawned
/// object is inactive (its bodies disabled) and waits for the next Spawn of its template.
class ObjectPool {
  public:
    /// A copy of prefab under parent, at the template's local position, rotation and scale.
    /// Reuses a despawned copy when there is one; at a capacity with recycling, takes back the
    /// oldest copy out; at a capacity without recycling, returns null.
    static GameObject* Spawn(const Prefab& prefab, GameObject* parent);
    /// Takes a copy back (OnDespawn, then inactive). Objects that are not out are left alone.
    static void Despawn(GameObject* object);
    /// Takes back every copy of every template, in the order the templates were first used.
    static void DespawnAll();
    /// Limits how many copies of prefab may be out at once (0 = no limit).
    static void SetCapacity(const Prefab& prefab, int32_t capacity, bool recycle);
    /// True while the object is out of the pool.
    static bool IsSpawned(const GameObject* object);
    /// Copies of prefab that are out.
    static int32_t LiveCount(const Prefab& prefab);
    /// Drops every record of the objects in this tree (they are being deleted).
    static void Forget(GameObject* tree);
    /// Drops every record (a new scene starts with empty pools).
    static void Reset();

  private:
    struct Pool {
        const Prefab* prefab = nullptr;
        std::list<GameObject*> live;
        std::vector<GameObject*> free;
        int32_t capacity = 0;
        bool recycle = false;
    };
    /// What the pool knows of one copy; the copy keeps its slot (see GameObject::_poolSlot).
    struct Entry {
        const GameObject* object = nullptr;
        Pool* pool = nullptr;
        bool live = false;
        std::list<GameObject*>::iterator liveIt;
        Vector3 position;
        float rotation = 0.0f;
        Vector3 scale;
    };

    static Pool& PoolOf(const Prefab& prefab);
    /// The record of object, or null when no pool knows it.
    static Entry* EntryOf(const GameObject* object);
    /// A new record for object, filed in its slot.
    static Entry& AddEntry(GameObject* object);

    static std::vector<std::unique_ptr<Pool>> _pools;
    static std::unordered_map<const Prefab*, Pool*> _poolByPrefab;
    /// Records by slot; an empty slot has no object and waits in _freeSlots.
    static std::vector<Entry> _entries;
    static std::vector<uint32_t> _freeSlots;
};
