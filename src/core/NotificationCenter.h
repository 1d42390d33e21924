#pragma once

#include <array>
#include <vector>

#include "core/INotificationSubscriber.h"
#include "core/Notification.h"
#include "core/NotificationName.h"

/// The process-wide synchronous publish/subscribe bus.
class NotificationCenter {
  public:
    static NotificationCenter& Instance();

    /// While false, every post is dropped.
    void Enabled(bool value) { _enabled = value; }

    /// Appends subscriber to the list of each message of its AttentionList(), once per message.
    void AddSubscriber(INotificationSubscriber* subscriber);
    /// Takes subscriber out of the list of each message of its AttentionList().
    void RemoveSubscriber(INotificationSubscriber* subscriber);

    /// Delivers to every subscriber of the message before returning; handlers may post in turn.
    void Post(NotificationKind<void> kind) { Deliver(Notification(kind)); }
    /// As Post(kind), with data of exactly the kind's payload type; it is observed, not copied.
    template <typename Payload>
    void Post(NotificationKind<Payload> kind, const Payload& data) {
        Deliver(Notification(kind, data));
    }

  private:
    NotificationCenter() = default;

    void Deliver(const Notification& notification);

    bool _enabled = true;
    /// Observed subscribers per message id.
    std::array<std::vector<INotificationSubscriber*>, NOTIFICATION_COUNT> _subscribers;
};
