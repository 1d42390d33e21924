/*
 * Routes the three pointer hooks through Raise, which calls the callbacks added for that event
 * type in the order they were added.
 */
#include "platform/PointerEvents.h"

#include <utility>

void PointerEvents::AddEntry(PointerEventType type, Callback callback) {
    _entries.push_back({type, std::move(callback)});
}

void PointerEvents::OnPointerDown(const PointerEventData& data) {
    Raise(PointerEventType::PointerDown, data);
}

void PointerEvents::OnPointerUp(const PointerEventData& data) {
    Raise(PointerEventType::PointerUp, data);
}

void PointerEvents::OnPointerClick(const PointerEventData& data) {
    Raise(PointerEventType::PointerClick, data);
}

void PointerEvents::Raise(PointerEventType type, const PointerEventData& data) {
    // A callback may add entries; those hear the next event.
    std::vector<Callback> calls;
    // The callbacks are copied because an entry added during a call could reallocate _entries and
    // destroy the function being run.
    for (const Entry& entry : _entries) {
        if (entry.type == type) {
            calls.push_back(entry.callback);
        }
    }
    for (const Callback& call : calls) {
        call(data);
    }
}
