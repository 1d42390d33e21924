#pragma once

#include <cassert>
#include <string_view>

#include "core/NotificationName.h"

/// One message on the bus while it is delivered: its id and, observed, the poster's payload.
/// Only the bus makes one, around the data of a post; it cannot be copied and kept past it.
class Notification {
  public:
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    std::string_view Name() const { return NotificationName::Of(id); }

    /// The payload, typed by the kind that names this message.
    template <typename Payload>
    const Payload& Data([[maybe_unused]] NotificationKind<Payload> kind) const {
        assert(kind.id == id);
        return *static_cast<const Payload*>(_data);
    }

    const NotificationId id;

  private:
    friend class NotificationCenter;

    explicit Notification(NotificationKind<void> kind) : id(kind.id) {}
    template <typename Payload>
    Notification(NotificationKind<Payload> kind, const Payload& data) : id(kind.id), _data(&data) {}

    const void* _data = nullptr;
};
