#pragma once

#include "platform/Collider2D.h"

/// A circle centred on the collider's offset.
class CircleCollider2D : public Collider2D {
  public:
    /// Radius in the object's local units, scaled by the larger of its lossy x and y scales;
    /// 0.5 by default.
    float Radius() const { return _radius; }
    void Radius(float radius);

  protected:
    b2Fixture* CreateShape(b2Body* body, b2FixtureDef& def, const b2Vec2& center, float angle,
                           Vector2 scale) const override;
    void DescribeShape(FieldShape& shape, Vector2 scale) const override;

  private:
    float _radius = 0.5f;
};
