/*
 * Turns the size into half extents for whichever physics backend is in use, a Box2D polygon or a
 * field shape, and rebuilds the live shape when the size changes.
 */
#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/FieldSolver.h"

void BoxCollider2D::Size(Vector2 size) {
    _size = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateShape(b2Body* body, b2FixtureDef& def, const b2Vec2& center, float angle,
                                      Vector2 scale) const {
    b2PolygonShape box;
    // Half extents are expected: size 2 × 1 at scale 3 gives 3 and 1.5.
    box.SetAsBox(0.5f * std::abs(_size.x) * scale.x, 0.5f * std::abs(_size.y) * scale.y, center, angle);
    def.shape = &box;
    return body->CreateFixture(&def);
}

void BoxCollider2D::DescribeShape(FieldShape& shape, Vector2 scale) const {
    shape.kind = FieldShape::Kind::Box;
    shape.half = {0.5f * std::abs(_size.x) * scale.x, 0.5f * std::abs(_size.y) * scale.y};
}
