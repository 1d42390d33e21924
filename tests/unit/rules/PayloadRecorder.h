#pragma once

#include <vector>

#include "core/Notification.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"

/// Subscribes to one message for its lifetime and keeps a copy of each payload it carries:
/// the bus only lends a payload for the length of its post.
template <typename Payload>
class PayloadRecorder : public INotificationSubscriber {
  public:
    explicit PayloadRecorder(NotificationKind<Payload> kind) : _kind(kind) {
        NotificationCenter::Instance().AddSubscriber(this);
    }
    ~PayloadRecorder() override { NotificationCenter::Instance().RemoveSubscriber(this); }
    PayloadRecorder(const PayloadRecorder&) = delete;
    PayloadRecorder& operator=(const PayloadRecorder&) = delete;

    std::vector<NotificationId> AttentionList() override { return {_kind}; }
    void Notify(const Notification& notification) override { Payloads.push_back(notification.Data(_kind)); }

    std::vector<Payload> Payloads;

  private:
    NotificationKind<Payload> _kind;
};
