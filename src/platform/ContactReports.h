#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"

class b2World;
class Collider2D;
class Component;
struct Collision2D;

/// The reports of one step, gathered while the world is locked and delivered once it is
/// unlocked. For Box2D it is also the contact filter (by layer) and listener.
class ContactReports final : public b2ContactFilter, public b2ContactListener {
  public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;

    /// Reports of a backend that finds its own contacts: a solid pair began or stays touching at
    /// point, a trigger pair began overlapping.
    void Enter(Collider2D* a, Collider2D* b, Vector2 point);
    void Stay(Collider2D* a, Collider2D* b, Vector2 point);
    void Trigger(Collider2D* a, Collider2D* b);

    /// Forgets the reports of the previous step (their buffers are kept).
    void Clear();
    /// After the step: every touching solid contact that did not begin in this step is a stay.
    void CollectStays(b2World& world);
    /// Enters, then stays, then trigger enters, each to both sides. An enter still reaches a side
    /// whose partner has gone since (marked so); a stay does not, as the touch ended with it.
    void Deliver();

  private:
    struct Report {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Vector2 point;
        bool hasPoint = false;
        /// The objects' activation counts when the contact happened (see Same()).
        uint32_t activationsA = 0;
        uint32_t activationsB = 0;
    };
    /// A component hook and the flag its base version sets when the class does not override it.
    struct Hook {
        void (Component::*call)(const Collision2D&);
        bool Component::*unheard;
        /// Whether a side hears a report whose partner has gone.
        bool toGonePartner;
    };

    static Report Make(Collider2D* a, Collider2D* b);
    static Report Solid(b2Contact* contact, Collider2D* a, Collider2D* b);
    /// False once the collider's object was despawned, destroyed or handed out again since its
    /// activation count was taken.
    static bool Same(const Collider2D* collider, uint32_t activations);
    static void DeliverAll(const std::vector<Report>& reports, Hook hook);
    /// To the components of self's object and, when different, of its body's object; dropped
    /// while self is no longer active or no longer the object the report was taken about (an
    /// earlier handler may have despawned it, and a pool may have handed it out again).
    static void DeliverSide(Collider2D* self, uint32_t selfActivations, Collider2D* other,
                            uint32_t otherActivations, const Report& report, Hook hook);

    std::vector<Report> _enters;
    std::vector<Report> _stays;
    std::vector<Report> _triggers;
    /// Solid contacts that began in this step, sorted before the stay walk looks them up.
    std::vector<const b2Contact*> _begun;
};
