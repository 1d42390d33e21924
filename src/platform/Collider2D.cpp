/*
 * Keeps one physics shape in step with its game object, in Box2D or in the field solver, whichever
 * Physics2D::Backend() names when the shape is made. OnEnable builds the shape through
 * CreateFixture, which first looks for a rigidbody; a collider without one is static and watches
 * its own transform. Moving a static collider just shifts its pose, while a new trigger mode,
 * scale or pose relative to a rigidbody goes through Rebuild. The code tells the two backends
 * apart by which of _fieldShape and _fixture is set.
 */
#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/FieldSolver.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

Collider2D::~Collider2D() {
    DestroyFixture();
    if (_ownBody != nullptr) {
        Physics2D::World().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    if (_registered) {
        Physics2D::Unregister(this);
    }
    // Another collider on the object may hold the single observer slot, so it is cleared only when
    // it points here.
    if (gameObject()->Observer() == this) {
        gameObject()->Observer(nullptr);
    }
}

void Collider2D::IsTrigger(bool trigger) {
    if (_isTrigger == trigger) {
        return;
    }
    _isTrigger = trigger;
    // A fresh fixture drops the old contacts, so what it overlaps is reported anew in the new mode.
    Rebuild();
}

GameObject* Collider2D::BodyObject() const {
    return _rigidbody != nullptr ? _rigidbody->gameObject() : gameObject();
}

void Collider2D::OnEnable() {
    if (!HasShape()) {
        CreateFixture();
    }
    // A field shape with no body is static and carries its own enabled flag, the counterpart of
    // enabling _ownBody in Box2D.
    if (_fieldShape != nullptr && _fieldShape->body == nullptr) {
        _fieldShape->enabled = true;
        Physics2D::Field().ShapeMoved(_fieldShape);
    }
    if (_ownBody != nullptr) {
        _ownBody->SetEnabled(true);
    }
}

void Collider2D::OnDisable() {
    if (_fieldShape != nullptr && _fieldShape->body == nullptr) {
        _fieldShape->enabled = false;
        Physics2D::Field().ShapeMoved(_fieldShape);
    } else if (_ownBody != nullptr) {
        _ownBody->SetEnabled(false);
    } else if (_rigidbody != nullptr && _rigidbody->IsActiveAndEnabled()) {
        // The body stays in the world without this collider; when the body goes inactive too
        // (a despawned ball), the fixture simply waits on the disabled body.
        DestroyFixture();
    }
}

void Collider2D::OnTransformChanged() {
    if (_fieldShape != nullptr && _fieldShape->body == nullptr && _rigidbody == nullptr) {
        // The scale is baked into the shape, so a new one needs a rebuild, which also reads the
        // new pose; position and rotation alone are written in place.
        if (gameObject()->LossyScale() != _builtScale) {
            Rebuild();
            return;
        }
        _fieldShape->local = gameObject()->Position().XY();
        _fieldShape->localAngle = gameObject()->Rotation() * DEG2RAD;
        Physics2D::Field().ShapeMoved(_fieldShape);
    } else if (_ownBody != nullptr) {
        Vector3 position = gameObject()->Position();
        _ownBody->SetTransform(b2Vec2(position.x, position.y), gameObject()->Rotation() * DEG2RAD);
        RefreshScale();
    } else if (HasShape()) {
        // A child collider moved against its body's object.
        Rebuild();
    }
}

// Does nothing without a shape: a setting changed before then is picked up when CreateFixture
// first runs. Box2D forbids adding or removing fixtures during a step, so this must run outside
// it.
void Collider2D::Rebuild() {
    if (_fieldShape != nullptr) {
        Physics2D::Field().DestroyShape(_fieldShape);
        _fieldShape = nullptr;
        CreateFixture();
        return;
    }
    if (_fixture == nullptr) {
        return;
    }
    _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    CreateFixture();
}

void Collider2D::Bind() {
    _bound = true;
    _rigidbody = gameObject()->GetComponentInParent<Rigidbody2D>();
    // A collider on the rigidbody's own object has a fixed relative pose and needs no watching;
    // one on a child object does, and takes the slot only if it is free.
    if (_rigidbody != nullptr && _rigidbody->gameObject() != gameObject() &&
        gameObject()->Observer() == nullptr) {
        gameObject()->Observer(this);
    }
}

void Collider2D::CreateFixture() {
    if (!_bound) {
        Bind();
    }
    GameObject* object = gameObject();
    if (Physics2D::Backend() == PhysicsBackend::Field) {
        CreateFieldShape();
        return;
    }
    b2Body* body = nullptr;
    if (_rigidbody != nullptr) {
        body = _rigidbody->Body();
    } else {
        if (_ownBody == nullptr) {
            Vector3 position = object->Position();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(position.x, position.y);
            def.angle = object->Rotation() * DEG2RAD;
            def.enabled = IsActiveAndEnabled();
            _ownBody = Physics2D::World().CreateBody(&def);
            object->Observer(this);
        }
        body = _ownBody;
    }

    // The shape's frame is the object's pose seen from the body's object.
    GameObject* bodyObject = BodyObject();
    Vector3 bodyPosition = bodyObject->Position();
    b2Transform bodyFrame(b2Vec2(bodyPosition.x, bodyPosition.y), b2Rot(bodyObject->Rotation() * DEG2RAD));
    Vector3 origin = object->Position();
    // b2MulT applies the inverse of the body's transform, turning the world position into body
    // coordinates.
    b2Vec2 center = b2MulT(bodyFrame, b2Vec2(origin.x, origin.y));
    float angle = (object->Rotation() - bodyObject->Rotation()) * DEG2RAD;
    _builtScale = object->LossyScale();

    b2FixtureDef def;
    def.density = DENSITY;
    def.friction = FRICTION;
    def.restitution = RESTITUTION;
    def.restitutionThreshold = RESTITUTION_THRESHOLD;
    def.isSensor = _isTrigger;
    // The collider has two base classes, so this address must be cast back to Collider2D* and not
    // straight to a base.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A mirrored scale of -2 sizes the shape as 2, while _builtScale keeps the sign for later
    // comparison.
    _fixture = CreateShape(body, def, center, angle, {std::abs(_builtScale.x), std::abs(_builtScale.y)});

    if (_rigidbody != nullptr) {
        _rigidbody->Attach(this);
        // Box2D recomputes a body's mass when a fixture with density is added, so the mass is
        // applied after the shape exists.
        _rigidbody->ApplyMass();
    }
    if (!_registered) {
        _registered = true;
        Physics2D::Register(this);
    }
}

void Collider2D::CreateFieldShape() {
    GameObject* object = gameObject();
    FieldBody* body = _rigidbody != nullptr ? _rigidbody->Field() : nullptr;
    _fieldShape = Physics2D::Field().CreateShape(this, body);
    Vector3 origin = object->Position();
    if (body != nullptr) {
        GameObject* bodyObject = BodyObject();
        float bodyRadians = bodyObject->Rotation() * DEG2RAD;
        Vector2 relative = origin.XY() - bodyObject->Position().XY();
        float c = std::cos(bodyRadians);
        float s = std::sin(bodyRadians);
        // Rotates the world offset by minus the body's angle. With the body at (2, 0) turned 90
        // degrees and the collider at (2, 3), the offset (0, 3) becomes (3, 0).
        _fieldShape->local = {relative.x * c + relative.y * s, -relative.x * s + relative.y * c};
        _fieldShape->localAngle = (object->Rotation() - bodyObject->Rotation()) * DEG2RAD;
    } else {
        _fieldShape->local = origin.XY();
        _fieldShape->localAngle = object->Rotation() * DEG2RAD;
        _fieldShape->enabled = IsActiveAndEnabled();
        object->Observer(this);
    }
    _fieldShape->trigger = _isTrigger;
    _builtScale = object->LossyScale();
    DescribeShape(*_fieldShape, {std::abs(_builtScale.x), std::abs(_builtScale.y)});
    Physics2D::Field().ShapeMoved(_fieldShape);
    if (_rigidbody != nullptr) {
        _rigidbody->Attach(this);
        _rigidbody->ApplyMass();
    }
    // Rebuilds pass here again, and DestroyFixture leaves the registration alone, so the flag
    // prevents a second entry.
    if (!_registered) {
        _registered = true;
        Physics2D::Register(this);
    }
}

void Collider2D::DestroyFixture() {
    if (_fieldShape != nullptr) {
        Physics2D::Field().DestroyShape(_fieldShape);
        _fieldShape = nullptr;
        if (_rigidbody != nullptr) {
            _rigidbody->Detach(this);
            _rigidbody->ApplyMass();
        }
        return;
    }
    if (_fixture == nullptr) {
        return;
    }
    _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    if (_rigidbody != nullptr) {
        _rigidbody->Detach(this);
        _rigidbody->ApplyMass();
    }
}

// Only clears pointers, since their owner frees the objects. The destructor then has nothing to
// destroy or unregister, and a later CreateFixture registers the collider again.
void Collider2D::ForgetPhysics() {
    _fixture = nullptr;
    _fieldShape = nullptr;
    _ownBody = nullptr;
    _registered = false;
}

void Collider2D::RefreshScale() {
    if (HasShape() && gameObject()->LossyScale() != _builtScale) {
        Rebuild();
    }
}

void Collider2D::RefreshFilter() {
    if (_fixture != nullptr) {
        // Makes Box2D run its collision filter again on the fixture's existing contacts and look
        // for new pairs, without rebuilding the shape.
        _fixture->Refilter();
    }
}
