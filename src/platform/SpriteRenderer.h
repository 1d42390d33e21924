#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

/// Draws a sprite of a sheet centred on its object, tinted by a colour. Data only: the headless
/// front end draws nothing; a window renderer reads these fields each frame.
class SpriteRenderer : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Sprite; }
    /// Sheet pixels per world unit when no drawn size is set.
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    /// The sprite drawn (observed; the sprite index owns it), or null for nothing.
    const ::Sprite* Sprite() const { return _sprite; }
    void Sprite(const ::Sprite* sprite) { _sprite = sprite; }
    /// Multiplies the sprite's pixels.
    ::Color Color() const { return _color; }
    void Color(::Color color) { _color = color; }
    /// Drawn width and height in world units before the object's scale; a zero component takes
    /// the sprite's own pixel size / PIXELS_PER_UNIT.
    Vector2 Size() const { return _size; }
    void Size(Vector2 size) { _size = size; }
    /// Higher orders draw over lower ones; equal orders draw in hierarchy order.
    int32_t SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int32_t order) { _sortingOrder = order; }

    /// The size the sprite is drawn at in world units, before the object's scale (zero without a
    /// sprite and a set size).
    Vector2 DrawnSize() const;

  private:
    const ::Sprite* _sprite = nullptr;
    ::Color _color = Colors::White;
    Vector2 _size;
    int32_t _sortingOrder = 0;
};
