/*
 * Clones the enabled bodies of the live physics world into a private world without gravity, then
 * advances that copy by itself. The constructor reads the live world once, so the field must be
 * built and warmed up before it, and later changes there never reach the copy. Dynamic bodies are
 * also listed with their speed at that moment, and Step restores those speeds after the solver has
 * run.
 */
#include "BareWorld.h"

#include <cmath>
#include <cstdint>

#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

BareWorld::BareWorld() : _world(b2Vec2(0.0f, 0.0f)) {
    for (b2Body* body = Physics2D::World().GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (!body->IsEnabled()) {
            continue;
        }
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.allowSleep = body->IsSleepingAllowed();
        b2Body* copy = _world.CreateBody(&def);
        if (def.type == b2_dynamicBody) {
            _moving.emplace_back(copy, def.linearVelocity.Length());
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            // The pointer is only borrowed: Box2D clones the shape in CreateFixture, so the copy
            // does not depend on the game's fixture staying alive.
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.isSensor = fixture->IsSensor();
            // The game's layer matrix as plain category and mask bits.
            const auto* collider = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
            const int32_t layer = collider->gameObject()->Layer();
            // Filter bits are 16 wide, so layers must lie in 0 to 15: layer 3 gives category 8,
            // while layer 16 would be cut to 0 and match no mask.
            fixtureDef.filter.categoryBits = static_cast<uint16_t>(1u << layer);
            fixtureDef.filter.maskBits = static_cast<uint16_t>(Physics2D::LayerCollisionMask(layer));
            copy->CreateFixture(&fixtureDef);
        }
    }
}

void BareWorld::Step() {
    _world.Step(GameLoop::FIXED_DELTA, Physics2D::VELOCITY_ITERATIONS, Physics2D::POSITION_ITERATIONS);
    // The rule of the game's per-tick speed correction.
    for (auto [body, speed] : _moving) {
        b2Vec2 velocity = body->GetLinearVelocity();
        float m = velocity.Length();
        // A body kept at 7 is left alone at 6.5 (7 % off) but scaled by 7/6 at 6 (14 % off). The
        // zero test guards the division, and a nearly still body is skipped because it has no
        // usable direction to scale.
        if (speed > 0.0f && std::fabs(m - speed) / speed > 0.1f && m > 0.01f) {
            body->SetLinearVelocity((speed / m) * velocity);
        }
    }
}
