#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

/// The part every drawn widget shares: a tint and whether a pointer can hit it. The event
/// system hit-tests graphics whose raycast target flag is set, against their RectTransform.
class Graphic : public Component {
  public:
    /// Multiplies what the widget draws; the final alpha also goes through the CanvasGroups above.
    ::Color Color() const { return _color; }
    void Color(::Color color) { _color = color; }
    /// True when a pointer over this widget's rect stops at it (and never reaches the field).
    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool value) { _raycastTarget = value; }

  private:
    ::Color _color = Colors::White;
    bool _raycastTarget = true;
};
