#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class RectTransform;

/// The part every drawn widget shares: a tint and whether a pointer can hit it. The event
/// system hit-tests graphics whose raycast target flag is set, against their RectTransform.
class Graphic : public Component {
  public:
    /// Multiplies what the widget draws.
    ::Color Color() const { return _color; }
    void Color(::Color color) { _color = color; }
    /// True when a pointer over this widget's rect stops at it (and never reaches the field).
    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool value) { _raycastTarget = value; }

    /// The colour to draw with: the tint with its alpha multiplied by the CanvasGroups above.
    ::Color DrawnColor() const;
    /// The RectTransform of the widget's object (null when it has none: then it is not drawn).
    RectTransform* Rect() const;

  private:
    ::Color _color = Colors::White;
    bool _raycastTarget = true;
};
