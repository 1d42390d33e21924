#include "core/NotificationCenter.h"

#include <algorithm>
#include <cassert>

namespace {

size_t IndexOf(NotificationId id) {
    const auto index = static_cast<size_t>(id);
    assert(index < NOTIFICATION_COUNT);
    return index;
}

}  // namespace

void NotificationCenter::Add(NotificationId id, const Entry& entry) {
    assert(entry.owner != nullptr && "a handler needs an owner to be taken back by");
    std::vector<Entry>& list = _subscribers[IndexOf(id)];
    const void* owner = entry.owner;
    if (std::any_of(list.begin(), list.end(), [owner](const Entry& held) { return held.owner == owner; })) {
        return;
    }
    list.push_back(entry);
}

void NotificationCenter::Unsubscribe(const void* owner) {
    for (std::vector<Entry>& list : _subscribers) {
        for (Entry& entry : list) {
            if (entry.owner == owner) {
                // Marked now, dropped after the deliveries so no walk's positions move.
                entry.owner = nullptr;
                _removedDuringDelivery = true;
            }
        }
    }
    if (_delivering == 0) {
        Compact();
    }
}

void NotificationCenter::Deliver(NotificationId id, const void* data) {
    if (!_enabled) {
        return;
    }
    ++_delivering;
    // The walk is over the live list, so a handler added meanwhile is reached; each entry is
    // copied out first, since an addition may move the entries.
    const std::vector<Entry>& list = _subscribers[IndexOf(id)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].owner == nullptr) {
            continue;
        }
        Entry entry = list[i];
        entry.call(entry, data);
    }
    --_delivering;
    if (_delivering == 0) {
        Compact();
    }
}

void NotificationCenter::Compact() {
    if (!_removedDuringDelivery) {
        return;
    }
    _removedDuringDelivery = false;
    for (std::vector<Entry>& list : _subscribers) {
        std::erase_if(list, [](const Entry& entry) { return entry.owner == nullptr; });
    }
}
