#pragma once

#include <vector>

#include "core/NotificationName.h"

class Notification;

/// Something that listens on the bus.
class INotificationSubscriber {
  public:
    virtual ~INotificationSubscriber() = default;
    /// The messages this subscriber wants; asked again when it unsubscribes.
    virtual std::vector<NotificationId> AttentionList() = 0;
    /// Handles one message of its list; may post in turn.
    virtual void Notify(const Notification& notification) = 0;
};
