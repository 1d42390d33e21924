/*
 * Routes physics calls to one of two backends, picked by _backend, and makes each backend's world
 * the first time it is asked for. Both fill the same ContactReports object, and bodies and
 * colliders put themselves in two static lists that Step, Reset and the layer setters walk. A step
 * gathers reports, writes poses back into the objects and delivers the reports last. Reset cuts
 * the components loose from the old world, drops it and builds them again in a new one.
 */
#include "platform/Physics2D.h"

#include <box2d/b2_timer.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "platform/Collider2D.h"
#include "platform/ContactReports.h"
#include "platform/FieldSolver.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"

namespace {

// Until the game names its pairs, every layer meets every other, as a plain physics world does.
constexpr Physics2D::LayerMatrix DefaultLayerMasks() {
    Physics2D::LayerMatrix masks{};
    masks.fill(~0u);
    return masks;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

/// A collider that may be reported by a query: ours, active, on a layer of the mask.
bool Queryable(const Collider2D* collider, uint32_t layerMask) {
    // A layer outside 0..31 has the bit 0, so its colliders fail this test for every mask. Layer 3
    // has the bit 8 and passes a mask of 12 but not one of 4.
    return collider != nullptr && collider->IsActiveAndEnabled() &&
           (Physics2D::LayerBit(collider->gameObject()->Layer()) & layerMask) != 0;
}

class OverlapQuery final : public b2QueryCallback {
  public:
    // Capacity must be at least 1, because ReportFixture writes a result before it compares the
    // count; OverlapCircle turns smaller values away first.
    OverlapQuery(Vector2 point, float radius, uint32_t layerMask, Collider2D** results, int32_t capacity)
        : _layerMask(layerMask), _results(results), _capacity(capacity) {
        _circle.m_radius = radius;
        _transform.Set(b2Vec2(point.x, point.y), 0.0f);
    }

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        // The tree query compares bounding boxes only, so a fixture near a corner of the box can
        // arrive here without touching the circle. The exact shape test drops it, and returning
        // true keeps the query going.
        if (!Queryable(collider, _layerMask) ||
            !b2TestOverlap(&_circle, 0, fixture->GetShape(), 0, _transform,
                           fixture->GetBody()->GetTransform())) {
            return true;
        }
        _results[_count++] = collider;
        // False ends the query as soon as the array is full. With a capacity of 4 the fourth write
        // makes the count 4, and nothing is written past the end.
        return _count < _capacity;
    }

    int32_t Count() const { return _count; }

  private:
    b2CircleShape _circle;
    b2Transform _transform;
    uint32_t _layerMask;
    Collider2D** _results;
    int32_t _capacity;
    int32_t _count = 0;
};

class ClosestRay final : public b2RayCastCallback {
  public:
    explicit ClosestRay(uint32_t layerMask) : _layerMask(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!Queryable(collider, _layerMask)) {
            // To Box2D, -1 means ignore this fixture and go on with the ray unclipped; 0 would end
            // the cast.
            return -1.0f;
        }
        // Fixtures arrive in no order of distance. Each accepted hit shortens the ray, so a later
        // one replaces it only by being no farther away, and the last one stored is the closest.
        _collider = collider;
        _point = point;
        _fraction = fraction;
        // Clipping the ray here leaves only closer fixtures to report.
        return fraction;
    }

    Collider2D* _collider = nullptr;
    b2Vec2 _point{0.0f, 0.0f};
    float _fraction = 0.0f;

  private:
    uint32_t _layerMask;
};

}  // namespace

PhysicsBackend Physics2D::_backend = Physics2D::DEFAULT_BACKEND;
std::unique_ptr<b2World> Physics2D::_world;
std::unique_ptr<FieldSolver> Physics2D::_field;
std::unique_ptr<ContactReports> Physics2D::_reports;
Physics2D::LayerMatrix Physics2D::_layerMasks = DefaultLayerMasks();
std::vector<Rigidbody2D*> Physics2D::_rigidbodies;
std::vector<Collider2D*> Physics2D::_colliders;

b2World& Physics2D::World() {
    if (_world == nullptr) {
        if (_reports == nullptr) {
            _reports = std::make_unique<ContactReports>();
        }
        _world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        // Box2D keeps these as raw pointers, so _reports has to outlive the world. Reset drops the
        // world but leaves _reports in place.
        _world->SetContactFilter(_reports.get());
        _world->SetContactListener(_reports.get());
    }
    return *_world;
}

void Physics2D::Backend(PhysicsBackend backend) {
    // The choice comes before Reset because CreateBody asks for the current backend while Reset
    // rebuilds the bodies.
    _backend = backend;
    Reset();
}

FieldSolver& Physics2D::Field() {
    if (_field == nullptr) {
        // Step uses _reports straight after calling Field, so the reports must exist once the
        // solver does.
        if (_reports == nullptr) {
            _reports = std::make_unique<ContactReports>();
        }
        _field = std::make_unique<FieldSolver>();
    }
    return *_field;
}

void Physics2D::Step(float dt) {
    if (_backend == PhysicsBackend::Field) {
        FieldSolver& field = Field();
        _reports->Clear();
        field.Step(dt, *_reports);
        GameObject::ParentPose parentPose;
        for (Rigidbody2D* body : _rigidbodies) {
            body->AfterStep(parentPose);
        }
        // Delivery waits until the loops over _rigidbodies are done. A callback may create or
        // destroy a body, which changes that list, and it sees the poses of the finished step.
        _reports->Deliver();
        return;
    }
    b2World& world = World();
    // Locked axes need their velocity cleared and their position noted before the solver moves
    // anything; AfterStep puts them back from that note.
    for (Rigidbody2D* body : _rigidbodies) {
        body->BeforeStep();
    }
    _reports->Clear();
    world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    GameObject::ParentPose parentPose;
    for (Rigidbody2D* body : _rigidbodies) {
        body->AfterStep(parentPose);
    }
    _reports->CollectStays(world);
    _reports->Deliver();
}

int32_t Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask, Collider2D** results,
                                 int32_t capacity) {
    if (capacity <= 0) {
        return 0;
    }
    assert(results != nullptr && "a query with room for results needs somewhere to put them");
    if (_backend == PhysicsBackend::Field) {
        return Field().OverlapCircle(point, radius, layerMask, results, capacity);
    }
    OverlapQuery query(point, radius, layerMask, results, capacity);
    // The circle's bounds: the point (2, 3) with radius 0.5 gives a box from (1.5, 2.5) to (2.5,
    // 3.5).
    b2AABB box;
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
    World().QueryAABB(&query, box);
    return query.Count();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    Vector2 unit = direction.Normalized();
    // Box2D's ray cast needs two distinct end points, so a ray without length or direction counts
    // as a miss on both backends.
    if (distance <= 0.0f || unit.SqrMagnitude() == 0.0f) {
        return {};
    }
    if (_backend == PhysicsBackend::Field) {
        Collider2D* collider = nullptr;
        float at = 0.0f;
        if (!Field().Raycast(origin, unit, distance, layerMask, collider, at)) {
            return {};
        }
        return {collider, origin + unit * at, at};
    }
    Vector2 end = origin + unit * distance;
    ClosestRay ray(layerMask);
    World().RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (ray._collider == nullptr) {
        return {};
    }
    // The fraction is a share of the whole ray: 0.25 on a ray of length 10 is a distance of 2.5.
    return {ray._collider, {ray._point.x, ray._point.y}, ray._fraction * distance};
}

void Physics2D::SetLayerCollisionMask(int32_t layer, uint32_t mask) {
    // Guards the array index below; a layer outside the range is ignored.
    if (LayerBit(layer) == 0) {
        return;
    }
    LayerMatrix masks = _layerMasks;
    masks[layer] = mask;
    SetLayerMatrix(masks);
}

void Physics2D::SetLayerMatrix(const LayerMatrix& masks) {
    // The new masks are stored before anyone is told, so a collider or solver that looks them up
    // while refreshing finds the new values.
    _layerMasks = masks;
    for (Collider2D* collider : _colliders) {
        collider->RefreshFilter();
    }
    // Tests the pointer instead of calling Field, which would make a solver just to notify it.
    if (_field != nullptr) {
        _field->LayersChanged();
    }
}

uint32_t Physics2D::LayerCollisionMask(int32_t layer) {
    return LayerBit(layer) == 0 ? 0 : _layerMasks[layer];
}

uint32_t Physics2D::LayerBit(int32_t layer) {
    // Shifting by a negative count or by 32 is undefined, hence the range check. The unsigned 1
    // lets layer 31 reach the top bit.
    return layer >= 0 && layer < LAYER_COUNT ? 1u << layer : 0u;
}

bool Physics2D::LayersMeet(int32_t a, int32_t b) {
    // Both masks have to agree: if layer 1 lists layer 2 but layer 2 does not list layer 1, they
    // do not meet.
    return (LayerCollisionMask(a) & LayerBit(b)) != 0 && (LayerCollisionMask(b) & LayerBit(a)) != 0;
}

void Physics2D::Reset() {
    std::vector<Rigidbody2D*> bodies;
    // ReleaseBody and CreateBody edit the registered list, so the loops below walk copies. The
    // live lists start empty and fill again as components register.
    bodies.swap(_rigidbodies);
    std::vector<Collider2D*> colliders;
    colliders.swap(_colliders);
    std::vector<Collider2D*> withFixture;
    for (Collider2D* collider : colliders) {
        // Asked before ForgetPhysics, so that only colliders that had a shape get one again.
        if (collider->HasShape()) {
            withFixture.push_back(collider);
        }
        collider->ForgetPhysics();
    }
    for (Rigidbody2D* body : bodies) {
        // With false the body only forgets its pointers; the Box2D objects are freed with their
        // world just below.
        body->ReleaseBody(false);
    }
    _world.reset();
    _field.reset();
    _layerMasks = DefaultLayerMasks();

    // Components that live on (objects kept across scene loads) get their bodies back.
    for (Rigidbody2D* body : bodies) {
        body->CreateBody();
    }
    // Fixtures come after all the bodies, so a collider's body already exists when its fixture is
    // made.
    for (Collider2D* collider : withFixture) {
        collider->CreateFixture();
    }
}

void Physics2D::Register(Rigidbody2D* body) {
    _rigidbodies.push_back(body);
}

void Physics2D::Unregister(Rigidbody2D* body) {
    // Erasing a body that is not listed does nothing, which Reset relies on after swapping the
    // list out.
    std::erase(_rigidbodies, body);
}

void Physics2D::Register(Collider2D* collider) {
    _colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    std::erase(_colliders, collider);
}

// Box2D times every step and island for its profile, which nothing here reads, and the clock reads
// cost its backend a good part of a step. These stand in for the library's own timer in this
// program (the shared library calls it through the symbol table), and read no clock.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
