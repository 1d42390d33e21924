#pragma once

#include <string>
#include <vector>

#include "core/Notification.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"

/// Subscribes to the given messages for its lifetime and keeps the id of each one it receives.
class BusRecorder : public INotificationSubscriber {
  public:
    explicit BusRecorder(std::vector<NotificationId> ids) : _ids(std::move(ids)) {
        NotificationCenter::Instance().AddSubscriber(this);
    }
    ~BusRecorder() override { NotificationCenter::Instance().RemoveSubscriber(this); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<NotificationId> AttentionList() override { return _ids; }
    void Notify(const Notification& notification) override { Received.push_back(notification.id); }

    /// The names received, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (NotificationId id : Received) {
            names.emplace_back(NotificationName::Of(id));
        }
        return names;
    }

    std::vector<NotificationId> Received;

  private:
    std::vector<NotificationId> _ids;
};
