#pragma once

#include "platform/Collider2D.h"

/// A rectangle centred on the collider's offset, along the object's local axes.
class BoxCollider2D : public Collider2D {
  public:
    /// Width and height in the object's local units (scaled by its lossy scale); 1 × 1 by default.
    Vector2 Size() const { return _size; }
    void Size(Vector2 size);

  protected:
    b2Fixture* CreateShape(b2Body* body, b2FixtureDef& def, const b2Vec2& center, float angle,
                           Vector2 scale) const override;
    void DescribeShape(FieldShape& shape, Vector2 scale) const override;

  private:
    Vector2 _size{1.0f, 1.0f};
};
