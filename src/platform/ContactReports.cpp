/*
 * Collects the contacts of a physics step in three lists and turns them into component hook calls
 * once the step is over. Clear comes before the step, then either the Box2D callbacks or a
 * backend's Enter, Stay and Trigger fill the lists; with Box2D, CollectStays follows the step, and
 * Deliver comes last. Each report carries both objects' activation counts from the moment of
 * contact, and delivery compares them with the current counts, because earlier handlers may have
 * changed the scene.
 */
#include "platform/ContactReports.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace {

// The user data is an integer holding the collider's address; a fixture that was given none yields
// null, which callers must check.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

void CallComponents(GameObject* object, void (Component::*hook)(const Collision2D&), bool Component::*unheard,
                    const Collision2D& collision) {
    // By index: a handler may add components, and may despawn the object, which ends the report.
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size() && object->ActiveInHierarchy(); ++i) {
        // Fetched again on each turn, since a component added by a handler can make the vector
        // move its storage.
        Component* component = components[i].get();
        // The base hook sets this flag on its first call, so a class without an override costs one
        // call and then just this test. An override that calls the base version silences itself
        // the same way.
        if (!(component->*unheard)) {
            (component->*hook)(collision);
        }
    }
}

}  // namespace

bool ContactReports::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    // Without colliders there are no layers to compare, so Box2D's own category, mask and group
    // rules decide.
    if (a == nullptr || b == nullptr) {
        return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    }
    return Physics2D::LayersMeet(a->gameObject()->Layer(), b->gameObject()->Layer());
}

void ContactReports::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr) {
        return;
    }
    // One sensor is enough to make the pair a trigger. It stays out of _begun, as CollectStays
    // skips sensors anyway.
    if (fixtureA->IsSensor() || fixtureB->IsSensor()) {
        _triggers.push_back(Make(a, b));
        return;
    }
    _enters.push_back(Solid(contact, a, b));
    // Remembered so that CollectStays does not report the same contact as a stay in the step where
    // it began.
    _begun.push_back(contact);
}

ContactReports::Report ContactReports::Make(Collider2D* a, Collider2D* b) {
    Report report{a, b, {}, false};
    report.activationsA = a->gameObject()->Activations();
    report.activationsB = b->gameObject()->Activations();
    return report;
}

// Reads the count through the collider, so the collider must still exist at delivery. A count of 3
// at contact and 4 now means false.
bool ContactReports::Same(const Collider2D* collider, uint32_t activations) {
    return collider->gameObject()->Activations() == activations;
}

ContactReports::Report ContactReports::Solid(b2Contact* contact, Collider2D* a, Collider2D* b) {
    Report report = Make(a, b);
    // Only the first pointCount entries of the world manifold are meaningful; with none, the
    // report keeps hasPoint false.
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        report.point = {manifold.points[0].x, manifold.points[0].y};
        report.hasPoint = true;
    }
    return report;
}

void ContactReports::Enter(Collider2D* a, Collider2D* b, Vector2 point) {
    Report report = Make(a, b);
    report.point = point;
    report.hasPoint = true;
    _enters.push_back(report);
}

void ContactReports::Stay(Collider2D* a, Collider2D* b, Vector2 point) {
    Report report = Make(a, b);
    report.point = point;
    report.hasPoint = true;
    _stays.push_back(report);
}

void ContactReports::Trigger(Collider2D* a, Collider2D* b) {
    _triggers.push_back(Make(a, b));
}

void ContactReports::Clear() {
    _enters.clear();
    _stays.clear();
    _triggers.clear();
    _begun.clear();
}

void ContactReports::CollectStays(b2World& world) {
    // The binary search below needs this order; std::less is used because it orders unrelated
    // pointers consistently, which a plain < does not promise.
    std::sort(_begun.begin(), _begun.end(), std::less<>());
    for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        // The list also holds pairs whose boxes merely overlap in the broadphase.
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        if (fixtureA->IsSensor() || fixtureB->IsSensor()) {
            continue;
        }
        Collider2D* a = ColliderOf(fixtureA);
        Collider2D* b = ColliderOf(fixtureB);
        if (a == nullptr || b == nullptr ||
            std::binary_search(_begun.begin(), _begun.end(), contact, std::less<>())) {
            continue;
        }
        _stays.push_back(Solid(contact, a, b));
    }
}

void ContactReports::Deliver() {
    DeliverAll(_enters, {&Component::OnCollisionEnter, &Component::_noCollisionEnter, true});
    DeliverAll(_stays, {&Component::OnCollisionStay, &Component::_noCollisionStay, false});
    DeliverAll(_triggers, {&Component::OnTriggerEnter, &Component::_noTriggerEnter, true});
}

// Handlers run inside this loop, so nothing they call may append to the list being walked. The
// second side is checked after the first side's handlers ran and stays silent if they despawned
// it.
void ContactReports::DeliverAll(const std::vector<Report>& reports, Hook hook) {
    for (const Report& report : reports) {
        DeliverSide(report.a, report.activationsA, report.b, report.activationsB, report, hook);
        DeliverSide(report.b, report.activationsB, report.a, report.activationsA, report, hook);
    }
}

void ContactReports::DeliverSide(Collider2D* self, uint32_t selfActivations, Collider2D* other,
                                 uint32_t otherActivations, const Report& report, Hook hook) {
    // A report on a brick that an earlier report of the step broke still reaches the ball,
    // marked gone, so the rest of a hit follows it; the brick hears nothing more.
    auto deliver = [&](GameObject* object) {
        if (!self->IsActiveAndEnabled() || !object->ActiveInHierarchy() || !Same(self, selfActivations)) {
            return false;
        }
        const bool gone = !Same(other, otherActivations);
        if (gone && !hook.toGonePartner) {
            return false;
        }
        const Collision2D collision{self, other, other->gameObject(), report.point, report.hasPoint, gone};
        CallComponents(object, hook.call, hook.unheard, collision);
        return true;
    };
    GameObject* own = self->gameObject();
    // A collider on a child object reports to the child first, then to the object holding the
    // body. The second call repeats the checks, as the child's handlers may have switched either
    // side off.
    if (deliver(own) && self->BodyObject() != own) {
        deliver(self->BodyObject());
    }
}
