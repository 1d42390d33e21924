#pragma once

#include <vector>

#include "core/NotificationCenter.h"
#include "core/NotificationName.h"

/// Subscribes to one message for its lifetime and keeps a copy of each payload it carries:
/// the bus only lends a payload for the length of its post.
template <typename Payload>
class PayloadRecorder {
  public:
    explicit PayloadRecorder(NotificationKind<Payload> kind) {
        NotificationCenter::Instance().Subscribe(
            kind, this, [this](const Payload& payload) { Payloads.push_back(payload); });
    }
    ~PayloadRecorder() { NotificationCenter::Instance().Unsubscribe(this); }
    PayloadRecorder(const PayloadRecorder&) = delete;
    PayloadRecorder& operator=(const PayloadRecorder&) = delete;

    std::vector<Payload> Payloads;
};
