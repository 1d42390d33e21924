#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerHandler.h"

/// A clickable widget: a press and a release over it fire its click listeners, in the order they
/// were added, while it is interactable. It takes the press even when not interactable, so a
/// disabled button still keeps the press from the panel below.
class Button : public Component, public PointerHandler {
  public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);

    bool Interactable() const { return _interactable; }
    void Interactable(bool value) { _interactable = value; }
    /// True between a press on the button and its release.
    bool IsPressed() const { return _pressed; }

    /// Fires the listeners as a click would: only while interactable and active.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

  private:
    std::vector<Listener> _listeners;
    bool _interactable = true;
    bool _pressed = false;
};
