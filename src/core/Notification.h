#pragma once

#include <any>
#include <string_view>
#include <utility>

/// One message on the bus: a catalogue name and an optional payload whose type the name fixes.
class Notification {
  public:
    /// name must point at a NotificationName constant (it is not copied).
    explicit Notification(std::string_view name) : name(name) {}
    Notification(std::string_view name, std::any data) : name(name), data(std::move(data)) {}

    std::string_view name;
    /// Empty when the message carries nothing; read with std::any_cast.
    std::any data;
};
