#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "core/NotificationCenter.h"

/// Subscribes to the given names for its lifetime and keeps every notification it receives.
class BusRecorder : public INotificationSubscriber {
  public:
    explicit BusRecorder(std::vector<std::string_view> names) : _names(std::move(names)) {
        NotificationCenter::Instance().AddSubscriber(this);
    }
    ~BusRecorder() override { NotificationCenter::Instance().RemoveSubscriber(this); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    std::vector<std::string_view> AttentionList() override { return _names; }
    void Notify(const Notification& notification) override { Received.push_back(notification); }

    /// The payloads of type T received under name, in order.
    template <class T>
    std::vector<T> Payloads(std::string_view name) const {
        std::vector<T> payloads;
        for (const Notification& n : Received) {
            if (n.name == name) {
                payloads.push_back(std::any_cast<T>(n.data));
            }
        }
        return payloads;
    }
    /// The names received, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Notification& n : Received) {
            names.emplace_back(n.name);
        }
        return names;
    }

    std::vector<Notification> Received;

  private:
    std::vector<std::string_view> _names;
};
