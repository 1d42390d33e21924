/*
 * Ties a game object to a body in whichever backend is in use: _field or _body is set, and the
 * methods branch on that. Object moves are pushed into the body by TeleportToObject, and AfterStep
 * copies the body's pose back after each step. Bodies are made on first need by CreateBody and let
 * go by ReleaseBody, which also clears the pointers held by attached colliders. Mass and locks are
 * kept in the component, so a rebuilt body gets them again.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/FieldSolver.h"
#include "platform/Physics2D.h"

namespace {

constexpr float RAD2DEG = 57.29578f;
constexpr uint32_t POSITION_LOCKS =
    RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY;

b2BodyType ToBox2D(enum Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

FieldBody::Kind ToField(enum Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Static:
            return FieldBody::Kind::Static;
        case Rigidbody2D::BodyType::Kinematic:
            return FieldBody::Kind::Kinematic;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return FieldBody::Kind::Dynamic;
}

constexpr float PI = 3.14159265f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Attached colliders may live longer than this component, so their pointers to the body and to
    // this object are cleared here.
    ReleaseBody(true);
    // Another component may have taken the observer slot since; only our own entry is removed.
    if (gameObject()->Observer() == this) {
        gameObject()->Observer(nullptr);
    }
}

void Rigidbody2D::BodyType(enum BodyType type) {
    _bodyType = type;
    if (_field != nullptr) {
        // Still and moving shapes live apart in the solver: make the body and shapes again.
        std::vector<Collider2D*> colliders = _colliders;
        // This empties _colliders and clears each collider's _rigidbody, which is why the list was
        // copied first and the link is set again below.
        ReleaseBody(true);
        CreateBody();
        for (Collider2D* collider : colliders) {
            collider->_rigidbody = this;
            collider->CreateFixture();
        }
        return;
    }
    if (_body != nullptr) {
        _body->SetType(ToBox2D(type));
        // Dynamic bodies never sleep. CreateBody sets allowSleep by the same rule, and the two
        // must stay in step.
        _body->SetSleepingAllowed(type != BodyType::Dynamic);
        // SetType makes Box2D recompute the mass from the fixtures, which discards a mass set by
        // hand.
        ApplyMass();
    }
}

Vector2 Rigidbody2D::Velocity() const {
    if (_field != nullptr) {
        return _field->velocity;
    }
    // Reading does not create a body, while the setter below does.
    if (_body == nullptr) {
        return {};
    }
    b2Vec2 velocity = _body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::Velocity(Vector2 velocity) {
    if (Physics2D::Backend() == PhysicsBackend::Field) {
        Field()->velocity = velocity;
        return;
    }
    Body()->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (Physics2D::Backend() == PhysicsBackend::Field) {
        // Forces add up, so several calls before a step all count.
        Field()->force = Field()->force + force;
        return;
    }
    Body()->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::Constraints(uint32_t constraints) {
    _constraints = constraints;
    if (_field != nullptr) {
        _field->lockX = (constraints & RigidbodyConstraints2D::FreezePositionX) != 0;
        _field->lockY = (constraints & RigidbodyConstraints2D::FreezePositionY) != 0;
    }
    if (_body != nullptr) {
        _body->SetFixedRotation((constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
        // A change of fixed rotation also resets Box2D's mass data, so the chosen mass has to be
        // applied again.
        ApplyMass();
    }
}

Vector2 Rigidbody2D::Position() const {
    if (_field != nullptr) {
        return _field->position;
    }
    if (_body == nullptr) {
        return gameObject()->Position().XY();
    }
    b2Vec2 position = _body->GetPosition();
    return {position.x, position.y};
}

float Rigidbody2D::Mass() const {
    if (_field != nullptr) {
        return _field->mass;
    }
    // Without a body this is the stored value, which may be 0 or less; that means the mass is
    // taken from the shapes.
    return _body == nullptr ? _mass : _body->GetMass();
}

void Rigidbody2D::Mass(float mass) {
    _mass = mass;
    if (_field != nullptr) {
        ApplyMass();
    }
    if (_body != nullptr) {
        // Goes back to the fixtures' own mass first. A value of 0 or less then leaves that mass
        // standing, and a positive one scales the original inertia rather than an already scaled
        // one.
        _body->ResetMassData();
        ApplyMass();
    }
}

b2Body* Rigidbody2D::Body() {
    if (!HasBody()) {
        CreateBody();
    }
    // Null under the field backend, where CreateBody fills _field instead.
    return _body;
}

FieldBody* Rigidbody2D::Field() {
    if (!HasBody()) {
        CreateBody();
    }
    return _field;
}

void Rigidbody2D::Awake() {
    // Called only to make the body, in either backend; the result is not used.
    Body();
}

void Rigidbody2D::OnEnable() {
    Body();
    // The body takes the object's pose before it is enabled, so it does not enter the world at an
    // old place.
    TeleportToObject();
    if (_field != nullptr) {
        _field->enabled = true;
        Physics2D::Field().BodyMoved(_field);
    } else {
        _body->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable() {
    if (_field != nullptr) {
        _field->enabled = false;
        Physics2D::Field().BodyMoved(_field);
    }
    if (_body != nullptr) {
        _body->SetEnabled(false);
    }
}

void Rigidbody2D::OnTransformChanged() {
    if (!HasBody()) {
        // Nothing to move yet: CreateBody reads the object's pose when it runs.
        return;
    }
    TeleportToObject();
    // Counting by index stays valid even if a refresh attaches a collider and the vector grows.
    for (size_t i = 0; i < _colliders.size(); ++i) {
        _colliders[i]->RefreshScale();
    }
}

void Rigidbody2D::CreateBody() {
    GameObject* object = gameObject();
    Vector3 position = object->Position();
    // The angle is kept in both units so that AfterStep can tell whether the body turned and
    // otherwise return the exact degrees it was given.
    _syncedDegrees = object->Rotation();
    _syncedRadians = _syncedDegrees * DEG2RAD;
    if (Physics2D::Backend() == PhysicsBackend::Field) {
        _field = Physics2D::Field().CreateBody(this);
        _field->kind = ToField(_bodyType);
        _field->position = position.XY();
        _field->angle = _syncedRadians;
        _field->enabled = IsActiveAndEnabled();
        // Goes through the setter to copy the lock flags into the new field body.
        Constraints(_constraints);
        ApplyMass();
        object->Observer(this);
        Physics2D::Register(this);
        return;
    }
    b2BodyDef def;
    def.type = ToBox2D(_bodyType);
    def.position.Set(position.x, position.y);
    def.angle = _syncedRadians;
    def.fixedRotation = (_constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    def.allowSleep = _bodyType != BodyType::Dynamic;
    def.enabled = IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = Physics2D::World().CreateBody(&def);
    ApplyMass();
    object->Observer(this);
    Physics2D::Register(this);
}

// With destroy set, the body is removed from a world that lives on, and colliders lose their link
// to this component. Without it only pointers are dropped, because Reset is about to delete the
// whole world, and colliders keep _rigidbody for the rebuild.
void Rigidbody2D::ReleaseBody(bool destroy) {
    for (Collider2D* collider : _colliders) {
        // Field shapes are destroyed one by one before their body; Box2D frees a body's fixtures
        // together with the body.
        if (destroy && collider->_fieldShape != nullptr) {
            Physics2D::Field().DestroyShape(collider->_fieldShape);
        }
        collider->_fixture = nullptr;
        collider->_fieldShape = nullptr;
        if (destroy) {
            collider->_rigidbody = nullptr;
        }
    }
    _colliders.clear();
    if (_field != nullptr) {
        if (destroy) {
            Physics2D::Field().DestroyBody(_field);
        }
        _field = nullptr;
        Physics2D::Unregister(this);
        return;
    }
    if (_body == nullptr) {
        return;
    }
    if (destroy) {
        Physics2D::World().DestroyBody(_body);
    }
    _body = nullptr;
    Physics2D::Unregister(this);
}

void Rigidbody2D::Attach(Collider2D* collider) {
    // A collider may attach again when its fixture is remade, and a second entry would make the
    // loops handle it twice.
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) {
        _colliders.push_back(collider);
    }
}

void Rigidbody2D::Detach(Collider2D* collider) {
    std::erase(_colliders, collider);
}

// Needs an existing body: with no field body, _body is used unchecked. Callers make one or test
// HasBody first.
void Rigidbody2D::TeleportToObject() {
    GameObject* object = gameObject();
    Vector3 position = object->Position();
    _syncedDegrees = object->Rotation();
    _syncedRadians = _syncedDegrees * DEG2RAD;
    if (_field != nullptr) {
        _field->position = position.XY();
        _field->angle = _syncedRadians;
        Physics2D::Field().BodyMoved(_field);
        return;
    }
    // SetTransform keeps the velocity.
    _body->SetTransform(b2Vec2(position.x, position.y), _syncedRadians);
}

void Rigidbody2D::ApplyMass() {
    if (_field != nullptr) {
        float mass = _mass;
        // A mass of 0 or less is summed from the shapes as density times area. A box with half
        // sizes 1 and 0.5 has the area 4 × 1 × 0.5 = 2.
        if (mass <= 0.0f) {
            for (const FieldShape* shape : _field->shapes) {
                float area = shape->kind == FieldShape::Kind::Circle ? PI * shape->radius * shape->radius
                                                                     : 4.0f * shape->half.x * shape->half.y;
                mass += Collider2D::DENSITY * area;
            }
        }
        _field->mass = _bodyType == BodyType::Dynamic ? mass : 0.0f;
        return;
    }
    // Box2D has already computed a mass from the fixtures, so there is nothing to override.
    if (_mass <= 0.0f || _bodyType != BodyType::Dynamic) {
        return;
    }
    // Keep the fixtures' centre of mass and scale their inertia with the mass.
    b2MassData data;
    _body->GetMassData(&data);
    // If the fixtures give mass 2 and inertia 1, a chosen mass of 6 makes the inertia 3. The test
    // avoids dividing by zero for a body without mass.
    data.I = data.mass > 0.0f ? data.I * (_mass / data.mass) : 0.0f;
    data.mass = _mass;
    _body->SetMassData(&data);
}

void Rigidbody2D::BeforeStep() {
    // AfterStep restores _lockedPosition under these same conditions; if the two tests drift
    // apart, it would restore a stale position.
    if ((_constraints & POSITION_LOCKS) == 0 || _bodyType == BodyType::Static || !_body->IsEnabled()) {
        return;
    }
    b2Vec2 velocity = _body->GetLinearVelocity();
    if ((_constraints & RigidbodyConstraints2D::FreezePositionX) != 0) {
        velocity.x = 0.0f;
    }
    if ((_constraints & RigidbodyConstraints2D::FreezePositionY) != 0) {
        velocity.y = 0.0f;
    }
    _body->SetLinearVelocity(velocity);
    b2Vec2 position = _body->GetPosition();
    _lockedPosition = {position.x, position.y};
}

void Rigidbody2D::AfterStep(GameObject::ParentPose& parentPose) {
    if (_field != nullptr) {
        // The locks are not handled here because the field body carries its own lock flags. The
        // rotation written back is the object's last synced one, so a field body never turns its
        // object.
        if (_bodyType != BodyType::Static && _field->enabled) {
            gameObject()->SetPoseFromPhysics(_field->position, _syncedDegrees, parentPose);
        }
        return;
    }
    if (_bodyType == BodyType::Static || !_body->IsEnabled()) {
        return;
    }
    b2Vec2 position = _body->GetPosition();
    float radians = _body->GetAngle();
    if ((_constraints & POSITION_LOCKS) != 0) {
        // Contacts may have pushed the body during the step; a locked axis takes none of it.
        b2Vec2 velocity = _body->GetLinearVelocity();
        b2Vec2 held = position;
        if ((_constraints & RigidbodyConstraints2D::FreezePositionX) != 0) {
            held.x = _lockedPosition.x;
            velocity.x = 0.0f;
        }
        if ((_constraints & RigidbodyConstraints2D::FreezePositionY) != 0) {
            held.y = _lockedPosition.y;
            velocity.y = 0.0f;
        }
        _body->SetLinearVelocity(velocity);
        // SetTransform makes Box2D update its broad phase, so it is called only when the step
        // really moved a locked axis.
        if (held != position) {
            _body->SetTransform(held, radians);
            position = held;
        }
    }
    // Converting degrees to radians and back can lose a little. Without this test an object set to
    // 90 degrees could drift off that value though its body never turned.
    if (radians != _syncedRadians) {
        _syncedRadians = radians;
        _syncedDegrees = radians * RAD2DEG;
    }
    gameObject()->SetPoseFromPhysics({position.x, position.y}, _syncedDegrees, parentPose);
}
