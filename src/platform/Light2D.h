#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

/// A soft round glow added to whatever is drawn under it, centred on its object. Switched on and
/// off with the component's enabled flag. Data only; a window renderer draws it.
class Light2D : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Light; }
    ::Color Color() const { return _color; }
    void Color(::Color color) { _color = color; }
    /// Distance in world units at which the glow has faded out.
    float Radius() const { return _radius; }
    void Radius(float radius) { _radius = radius; }
    /// Brightness at the centre, 0..1 for a gentle glow.
    float Intensity() const { return _intensity; }
    void Intensity(float intensity) { _intensity = intensity; }

  private:
    ::Color _color = Colors::White;
    float _radius = 1.0f;
    float _intensity = 1.0f;
};
