/*
 * Gives both physics backends the same circle, sized by one radius rule, and rebuilds the live
 * shape when the radius changes.
 */
#include "platform/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/FieldSolver.h"

void CircleCollider2D::Radius(float radius) {
    _radius = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateShape(b2Body* body, b2FixtureDef& def, const b2Vec2& center, float,
                                         Vector2 scale) const {
    b2CircleShape circle;
    circle.m_p = center;
    // A circle cannot stretch into an ellipse, so the larger scale wins: 0.5 at 2 × 3 gives 1.5.
    circle.m_radius = std::abs(_radius) * std::max(scale.x, scale.y);
    def.shape = &circle;
    return body->CreateFixture(&def);
}

void CircleCollider2D::DescribeShape(FieldShape& shape, Vector2 scale) const {
    shape.kind = FieldShape::Kind::Circle;
    shape.radius = std::abs(_radius) * std::max(scale.x, scale.y);
}
