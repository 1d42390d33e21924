/*
 * Keeps a list of subscriber pointers per message name and calls each in subscription order, on
 * the poster's own stack. The two short Post() forms build a Notification and pass it to the
 * third, which does the delivery. Subscribers are not owned, so each must be removed before it is
 * destroyed.
 */
#include "core/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::Instance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::AddSubscriber(INotificationSubscriber* subscriber) {
    for (std::string_view name : subscriber->AttentionList()) {
        auto it = _subscribers.find(name);
        if (it == _subscribers.end()) {
            it = _subscribers.emplace(std::string(name), std::vector<INotificationSubscriber*>{}).first;
        }
        std::vector<INotificationSubscriber*>& list = it->second;
        if (std::find(list.begin(), list.end(), subscriber) == list.end()) {
            list.push_back(subscriber);
        }
    }
}

void NotificationCenter::RemoveSubscriber(INotificationSubscriber* subscriber) {
    // The names are asked for again here, so AttentionList() must still return those given at
    // subscription; a name left out keeps its pointer.
    for (std::string_view name : subscriber->AttentionList()) {
        auto it = _subscribers.find(name);
        if (it == _subscribers.end()) {
            continue;
        }
        std::vector<INotificationSubscriber*>& list = it->second;
        auto found = std::find(list.begin(), list.end(), subscriber);
        if (found != list.end()) {
            list.erase(found);
        }
    }
}

void NotificationCenter::Post(std::string_view name) {
    Post(Notification(name));
}

void NotificationCenter::Post(std::string_view name, std::any data) {
    Post(Notification(name, std::move(data)));
}

void NotificationCenter::Post(const Notification& notification) {
    if (!_enabled) {
        return;
    }
    auto it = _subscribers.find(notification.name);
    if (it == _subscribers.end()) {
        return;
    }
    // The walk is over the live list: handlers that subscribe or unsubscribe during it change
    // who is reached next. The map never drops a list, so the reference stays valid.
    const std::vector<INotificationSubscriber*>& list = it->second;
    // An index with size() read on each pass survives a handler's push_back, which may move the
    // list's storage and would invalidate an iterator.
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Notify(notification);
    }
}
