#pragma once

#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/NotificationName.h"

/// Subscribes to the given messages for its lifetime and keeps the id of each one it receives.
class BusRecorder {
  public:
    explicit BusRecorder(const std::vector<NotificationId>& ids) {
        for (NotificationId id : ids) {
            NotificationCenter::Instance().Subscribe(id, this, [this, id] { Received.push_back(id); });
        }
    }
    ~BusRecorder() { NotificationCenter::Instance().Unsubscribe(this); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    /// The names received, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (NotificationId id : Received) {
            names.emplace_back(NotificationName::Of(id));
        }
        return names;
    }

    std::vector<NotificationId> Received;
};
