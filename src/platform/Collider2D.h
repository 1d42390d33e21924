#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Vec2;
struct FieldShape;
class Rigidbody2D;

/// A shape of the physics world. Its fixture goes on the body of the nearest Rigidbody2D on its
/// object or an ancestor, placed at the object's pose relative to that body; with none above
/// it the collider makes its own static body that follows its object's transform. The shape is
/// scaled by the object's lossy scale and rebuilt when that scale changes. The fixture exists
/// while the collider is active (a despawned object's fixture stays, on a disabled body).
class Collider2D : public Component, public TransformObserver {
  public:
    ~Collider2D() override;

    /// A trigger (sensor) reports overlaps and never bounces. May change at any time outside
    /// the step; contacts then start afresh.
    bool IsTrigger() const { return _isTrigger; }
    void IsTrigger(bool trigger);
    /// Every shape is centred on its object and made of one material: no friction, and every
    /// bounce, however slow, keeps its speed.
    static constexpr float DENSITY = 1.0f;
    static constexpr float FRICTION = 0.0f;
    static constexpr float RESTITUTION = 1.0f;
    static constexpr float RESTITUTION_THRESHOLD = 0.0f;

    /// The body this collider is attached to, or null when it has its own static body (observed).
    Rigidbody2D* AttachedRigidbody() const { return _rigidbody; }
    /// The object that carries the collider's body: the Rigidbody2D's object, or its own.
    GameObject* BodyObject() const;
    /// The collider's Box2D fixture while it has one (owned by the world).
    b2Fixture* Fixture() const { return _fixture; }
    /// The collider's shape in the field solver while it has one (owned by the solver).
    FieldShape* Field() const { return _fieldShape; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

  protected:
    Collider2D() = default;

    /// Adds the shape to body with def's material and filter. center and angle place the shape's
    /// frame (the object's origin) in the body's frame; scale is the object's absolute lossy scale.
    virtual b2Fixture* CreateShape(b2Body* body, b2FixtureDef& def, const b2Vec2& center, float angle,
                                   Vector2 scale) const = 0;
    /// Sets the field solver's geometry: a circle's radius or a box's half extents, in world
    /// units for the given lossy scale.
    virtual void DescribeShape(FieldShape& shape, Vector2 scale) const = 0;
    /// Replaces the fixture after a change of shape, scale or trigger mode.
    void Rebuild();

  private:
    friend class Physics2D;
    friend class Rigidbody2D;

    bool HasShape() const { return _fixture != nullptr || _fieldShape != nullptr; }
    void Bind();
    void CreateFixture();
    void CreateFieldShape();
    void DestroyFixture();
    /// Drops every Box2D pointer: the fixture's body or the whole world is going away.
    void ForgetPhysics();
    /// Makes the fixture again when the object's lossy scale is not the one it was built for.
    void RefreshScale();
    void RefreshFilter();

    bool _isTrigger = false;

    bool _bound = false;
    bool _registered = false;
    Rigidbody2D* _rigidbody = nullptr;
    /// The static body made for a collider with no Rigidbody2D above it (owned by the world).
    b2Body* _ownBody = nullptr;
    b2Fixture* _fixture = nullptr;
    FieldShape* _fieldShape = nullptr;
    Vector3 _builtScale;
};
