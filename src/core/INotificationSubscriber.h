#pragma once

#include <string_view>
#include <vector>

class Notification;

/// Something that listens on the bus.
class INotificationSubscriber {
  public:
    virtual ~INotificationSubscriber() = default;
    /// The names this subscriber wants; asked again when it unsubscribes.
    virtual std::vector<std::string_view> AttentionList() = 0;
    /// Handles one message; may post in turn.
    virtual void Notify(const Notification& notification) = 0;
};
