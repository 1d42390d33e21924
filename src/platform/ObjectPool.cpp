#include "platform/ObjectPool.h"

#include <algorithm>
#include <cassert>

#include "platform/GameObject.h"
#include "platform/Prefab.h"

std::vector<std::unique_ptr<ObjectPool::Pool>> ObjectPool::_pools;
std::unordered_map<const Prefab*, ObjectPool::Pool*> ObjectPool::_poolByPrefab;
std::unordered_map<const GameObject*, ObjectPool::Entry> ObjectPool::_entries;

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
    _pools.push_back(std::make_unique<Pool>());
    Pool* pool = _pools.back().get();
    pool->prefab = &prefab;
    _poolByPrefab[&prefab] = pool;
    return *pool;
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, GameObject* parent) {
    Pool& pool = PoolOf(prefab);
    bool full = pool.capacity > 0 && static_cast<int32_t>(pool.live.size()) >= pool.capacity;
    if (full) {
        if (!pool.recycle) {
            return nullptr;
        }
        Despawn(pool.live.front());
    }

    GameObject* object = nullptr;
    if (!pool.free.empty()) {
        object = pool.free.back();
        pool.free.pop_back();
        Entry& entry = _entries[object];
        assert(entry.pool == &pool && !entry.live && "a free copy is out, or filed under another template");
        if (object->Parent() != parent) {
            object->SetParent(parent, false);
        }
        object->LocalPosition(entry.position);
        object->LocalRotation(entry.rotation);
        object->LocalScale(entry.scale);
        object->SetActive(true);
    } else {
        object = Prefabs::Instantiate(prefab, parent);
        Entry& entry = _entries[object];
        entry.pool = &pool;
        entry.position = object->LocalPosition();
        entry.rotation = object->LocalRotation();
        entry.scale = object->LocalScale();
    }
    Entry& entry = _entries[object];
    entry.live = true;
    entry.liveIt = pool.live.insert(pool.live.end(), object);
    ForEachComponent(object, [](Component* c) { c->OnSpawn(); });
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    auto it = _entries.find(object);
    if (it == _entries.end() || !it->second.live) {
        return;
    }
    Entry& entry = it->second;
    assert(entry.pool != nullptr && !entry.pool->live.empty());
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
    pool.capacity = capacity;
    pool.recycle = recycle;
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    auto it = _entries.find(object);
    return it != _entries.end() && it->second.live;
}

int32_t ObjectPool::LiveCount(const Prefab& prefab) {
    auto it = _poolByPrefab.find(&prefab);
    return it == _poolByPrefab.end() ? 0 : static_cast<int32_t>(it->second->live.size());
}

void ObjectPool::Forget(GameObject* tree) {
    auto it = _entries.find(tree);
    if (it != _entries.end()) {
        Pool* pool = it->second.pool;
        if (it->second.live) {
            pool->live.erase(it->second.liveIt);
        } else {
            std::erase(pool->free, tree);
        }
        _entries.erase(it);
    }
    for (const auto& child : tree->Children()) {
        Forget(child.get());
    }
}

void ObjectPool::Reset() {
    _entries.clear();
    _poolByPrefab.clear();
    _pools.clear();
}
