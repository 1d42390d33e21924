#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/INotificationSubscriber.h"
#include "core/Notification.h"

/// The process-wide synchronous publish/subscribe bus.
class NotificationCenter {
  public:
    static NotificationCenter& Instance();

    /// While false, every post is dropped.
    void Enabled(bool value) { _enabled = value; }

    /// Appends subscriber to the list of each name of its AttentionList(), once per name.
    void AddSubscriber(INotificationSubscriber* subscriber);
    /// Takes subscriber out of the list of each name of its AttentionList().
    void RemoveSubscriber(INotificationSubscriber* subscriber);

    void Post(std::string_view name);
    void Post(std::string_view name, std::any data);
    /// Delivers to every subscriber of the name before returning; handlers may post in turn.
    void Post(const Notification& notification);

  private:
    NotificationCenter() = default;

    bool _enabled = true;
    /// Observed subscribers per name; a list once made is never deleted.
    std::map<std::string, std::vector<INotificationSubscriber*>, std::less<>> _subscribers;
};
