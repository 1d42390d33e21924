#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerHandler.h"

enum class PointerEventType { PointerDown, PointerUp, PointerClick };

/// Pointer hooks on an object: each entry calls back on one kind of event. An object with this
/// component takes the presses that land on it or its children (they do not reach its parent).
class PointerEvents : public Component, public PointerHandler {
  public:
    using Callback = std::function<void(const PointerEventData&)>;

    void AddEntry(PointerEventType type, Callback callback);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

  private:
    struct Entry {
        PointerEventType type;
        Callback callback;
    };
    void Raise(PointerEventType type, const PointerEventData& data);

    std::vector<Entry> _entries;
};
