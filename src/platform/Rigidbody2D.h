#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class b2Body;
class Collider2D;
struct FieldBody;

/// Movement locks of a body, combined as bits.
namespace RigidbodyConstraints2D {
inline constexpr uint32_t FreezePositionX = 1;
inline constexpr uint32_t FreezePositionY = 2;
inline constexpr uint32_t FreezeRotation = 4;
inline constexpr uint32_t FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

/// A body of the physics world that carries its object (and the colliders on it and on its
/// descendants). The body starts at the object's world pose, is disabled while the object is
/// inactive, follows transform writes made by code and, when it moves, writes its pose back
/// into the object after each step.
class Rigidbody2D : public Component, public TransformObserver {
  public:
    enum class BodyType { Static, Kinematic, Dynamic };

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Set by the builder before Awake; Dynamic by default.
    enum BodyType BodyType() const { return _bodyType; }
    void BodyType(enum BodyType type);

    /// Linear velocity in world units per second.
    Vector2 Velocity() const;
    void Velocity(Vector2 velocity);
    /// A force (mass × units / s²) applied at the centre of mass over the next step only.
    void AddForce(Vector2 force);
    /// RigidbodyConstraints2D bits. A locked axis does not move: velocity along it is dropped
    /// before each step and reads zero after it, and collisions do not push the body along it.
    uint32_t Constraints() const { return _constraints; }
    void Constraints(uint32_t constraints);
    /// The body's position in world units.
    Vector2 Position() const;
    /// Mass of a dynamic body. Unset (0), it follows from the colliders' densities and areas;
    /// set, it stays whatever colliders come and go (forces are tuned for a unit-mass ball).
    /// A dynamic body whose colliders all have density 0 and no set mass cannot be pushed by
    /// contacts and passes through walls.
    float Mass() const;
    void Mass(float mass);

    /// The wrapped Box2D body (owned by the world), made on first use; null on the field backend.
    b2Body* Body();
    /// The field solver's body (owned by the solver), made on first use; null on Box2D.
    FieldBody* Field();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

  private:
    friend class Physics2D;
    friend class Collider2D;

    bool HasBody() const { return _body != nullptr || _field != nullptr; }
    void CreateBody();
    /// Drops the body and every fixture on it; with destroy false the world is going away.
    void ReleaseBody(bool destroy);
    void Attach(Collider2D* collider);
    void Detach(Collider2D* collider);
    void TeleportToObject();
    /// Re-applies a set mass after the world recomputed it from the fixtures (on the field: sums
    /// the colliders' masses when none is set).
    void ApplyMass();
    void BeforeStep();
    void AfterStep(GameObject::ParentPose& parentPose);

    b2Body* _body = nullptr;
    FieldBody* _field = nullptr;
    enum BodyType _bodyType = BodyType::Dynamic;
    uint32_t _constraints = 0;
    float _mass = 0.0f;
    /// Where the locked axes hold the body during the current step.
    Vector2 _lockedPosition;
    /// The angle last written to or read from the body, in both units, so a body that did not
    /// turn hands its object back the exact degrees it was given.
    float _syncedRadians = 0.0f;
    float _syncedDegrees = 0.0f;
    /// Colliders with a fixture on this body (observed).
    std::vector<Collider2D*> _colliders;
};
