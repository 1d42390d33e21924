#pragma once

#include "platform/Math.h"

class GameObject;

/// What a pointer event tells its handlers.
struct PointerEventData {
    Vector2 screenPosition;         ///< screen pixels (origin top left, y down)
    GameObject* hit = nullptr;      ///< the widget the pointer is over, or null (observed)
    GameObject* pressed = nullptr;  ///< the object that took the press, or null (observed)
};

/// A component that takes pointer events. The event system delivers a press to every handler on
/// the nearest object, from the widget hit up through its ancestors, that carries one; the
/// release and the click go to the handlers of that same object. Objects without handlers let
/// the press pass up to their parent.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The press ended, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// The press ended over the same object that took it.
    virtual void OnPointerClick(const PointerEventData&) {}
};
