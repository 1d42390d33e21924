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

NotificationCenter& NotificationCenter::Instance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::AddSubscriber(INotificationSubscriber* subscriber) {
    for (NotificationId id : subscriber->AttentionList()) {
        std::vector<INotificationSubscriber*>& list = _subscribers[IndexOf(id)];
        if (std::find(list.begin(), list.end(), subscriber) == list.end()) {
            list.push_back(subscriber);
        }
    }
}

void NotificationCenter::RemoveSubscriber(INotificationSubscriber* subscriber) {
    for (NotificationId id : subscriber->AttentionList()) {
        std::vector<INotificationSubscriber*>& list = _subscribers[IndexOf(id)];
        auto found = std::find(list.begin(), list.end(), subscriber);
        if (found != list.end()) {
            list.erase(found);
        }
    }
}

void NotificationCenter::Deliver(const Notification& notification) {
    if (!_enabled) {
        return;
    }
    // The walk is over the live list: handlers that subscribe or unsubscribe during it change
    // who is reached next. The lists sit in a fixed array, so the reference stays valid.
    const std::vector<INotificationSubscriber*>& list = _subscribers[IndexOf(notification.id)];
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Notify(notification);
    }
}
