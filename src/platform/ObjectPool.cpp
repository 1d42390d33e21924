/*
 * Recycles copies of templates through one pool per template, which lists the copies that are out
 * and those that wait. A shared table holds a record of each copy, found by the slot number stored
 * in the object itself. Spawn takes a waiting copy or instantiates a new one, Despawn files it
 * back, and both run their hooks over the object's whole tree. The state is static, so all callers
 * share it. Forget has to run before a pooled object is deleted, or its pool would keep a dangling
 * pointer.
 */
#include "platform/ObjectPool.h"

#include <algorithm>
#include <cassert>

#include "platform/GameObject.h"
#include "platform/Prefab.h"

std::vector<std::unique_ptr<ObjectPool::Pool>> ObjectPool::_pools;
std::unordered_map<const Prefab*, ObjectPool::Pool*> ObjectPool::_poolByPrefab;
std::vector<ObjectPool::Entry> ObjectPool::_entries;
std::vector<uint32_t> ObjectPool::_freeSlots;

namespace {

// By index: a hook may add a component (a tween's tracker) or a child while the walk runs.
void ForEachComponent(GameObject* object, void (*hook)(Component*)) {
    for (size_t i = 0; i < object->Components().size(); ++i) {
        hook(object->Components()[i].get());
    }
    for (size_t i = 0; i < object->Children().size(); ++i) {
        ForEachComponent(object->Children()[i].get(), hook);
    }
}

}  // namespace

ObjectPool::Pool& ObjectPool::PoolOf(const Prefab& prefab) {
    auto it = _poolByPrefab.find(&prefab);
    if (it != _poolByPrefab.end()) {
        return *it->second;
    }
    // Each pool is allocated on its own because records, the map and callers hold plain pointers
    // to it, which must survive the growth of _pools.
    _pools.push_back(std::make_unique<Pool>());
    Pool* pool = _pools.back().get();
    pool->prefab = &prefab;
    _poolByPrefab[&prefab] = pool;
    return *pool;
}

ObjectPool::Entry* ObjectPool::EntryOf(const GameObject* object) {
    // A slot left from before a Reset, or one that was emptied and refilled, names another object.
    uint32_t slot = object->_poolSlot;
    // Slots count from 1, so slot 3 is _entries[2] and 0 means the object has no record.
    if (slot == 0 || slot > _entries.size() || _entries[slot - 1].object != object) {
        return nullptr;
    }
    return &_entries[slot - 1];
}

ObjectPool::Entry& ObjectPool::AddEntry(GameObject* object) {
    uint32_t slot = 0;
    if (_freeSlots.empty()) {
        // Growing the table may move the records, so a reference to an entry must not be used
        // after a call that can add one.
        _entries.emplace_back();
        slot = static_cast<uint32_t>(_entries.size());
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    object->_poolSlot = slot;
    Entry& entry = _entries[slot - 1];
    entry = Entry{};
    entry.object = object;
    return entry;
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, GameObject* parent) {
    Pool& pool = PoolOf(prefab);
    bool full = pool.capacity > 0 && static_cast<int32_t>(pool.live.size()) >= pool.capacity;
    if (full) {
        if (!pool.recycle) {
            return nullptr;
        }
        // Copies join live at its end, so the front one has been out longest. Despawn puts it at
        // the back of free, where the code below takes from.
        Despawn(pool.live.front());
    }

    GameObject* object = nullptr;
    if (!pool.free.empty()) {
        object = pool.free.back();
        pool.free.pop_back();
        // Read before the object is touched: its enable hooks may spawn copies and move the records.
        const Entry& stored = *EntryOf(object);
        assert(stored.pool == &pool && !stored.live && "a free copy is out, or filed under another template");
        const Vector3 position = stored.position;
        const float rotation = stored.rotation;
        const Vector3 scale = stored.scale;
        if (object->Parent() != parent) {
            object->SetParent(parent, false);
        }
        // The copy may have been moved while it was out. Its placement is restored before it is
        // activated, so enable hooks do not see the old one.
        object->LocalPosition(position);
        object->LocalRotation(rotation);
        object->LocalScale(scale);
        object->SetActive(true);
    } else {
        object = Prefabs::Instantiate(prefab, parent);
        Entry& entry = AddEntry(object);
        // Saved while the copy is still as instantiated, for restoring at each later reuse.
        entry.pool = &pool;
        entry.position = object->LocalPosition();
        entry.rotation = object->LocalRotation();
        entry.scale = object->LocalScale();
    }
    // Looked up again because the hooks run by the activation may have moved the records.
    Entry& entry = *EntryOf(object);
    entry.live = true;
    // List iterators stay valid while other copies come and go, so Despawn can remove this one
    // from the middle without a search.
    entry.liveIt = pool.live.insert(pool.live.end(), object);
    ForEachComponent(object, [](Component* c) { c->OnSpawn(); });
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    Entry* found = EntryOf(object);
    if (found == nullptr || !found->live) {
        return;
    }
    Entry& entry = *found;
    assert(entry.pool != nullptr && !entry.pool->live.empty());
    // Cleared before the hooks run, so a hook that despawns the same object again returns early.
    // The hooks still see the object active; it is switched off after them.
    entry.live = false;
    entry.pool->live.erase(entry.liveIt);
    entry.pool->free.push_back(object);
    ForEachComponent(object, [](Component* c) { c->OnDespawn(); });
    object->SetActive(false);
}

void ObjectPool::DespawnAll() {
    for (const auto& pool : _pools) {
        while (!pool->live.empty()) {
            Despawn(pool->live.front());
        }
    }
}

void ObjectPool::SetCapacity(const Prefab& prefab, int32_t capacity, bool recycle) {
    assert(capacity >= 0 && "0 is no limit; below it means nothing");
    Pool& pool = PoolOf(prefab);
    // Copies already out stay out when the limit drops below their number; it is checked at the
    // next Spawn.
    pool.capacity = capacity;
    pool.recycle = recycle;
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    const Entry* entry = EntryOf(object);
    return entry != nullptr && entry->live;
}

int32_t ObjectPool::LiveCount(const Prefab& prefab) {
    // Searches the map directly, since PoolOf would create a pool just for being asked.
    auto it = _poolByPrefab.find(&prefab);
    return it == _poolByPrefab.end() ? 0 : static_cast<int32_t>(it->second->live.size());
}

void ObjectPool::Forget(GameObject* tree) {
    if (Entry* entry = EntryOf(tree)) {
        Pool* pool = entry->pool;
        if (entry->live) {
            pool->live.erase(entry->liveIt);
        } else {
            std::erase(pool->free, tree);
        }
        *entry = Entry{};
        // The object keeps its old number, but the emptied record no longer names it, so EntryOf
        // finds nothing.
        _freeSlots.push_back(tree->_poolSlot);
    }
    for (const auto& child : tree->Children()) {
        Forget(child.get());
    }
}

void ObjectPool::Reset() {
    _entries.clear();
    _freeSlots.clear();
    _poolByPrefab.clear();
    _pools.clear();
}
