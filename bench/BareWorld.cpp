#include "BareWorld.h"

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
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.isSensor = fixture->IsSensor();
            // The game's layer matrix as plain category and mask bits.
            const auto* collider = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
            const int32_t layer = collider->gameObject()->Layer();
            fixtureDef.filter.categoryBits = static_cast<uint16_t>(1u << layer);
            fixtureDef.filter.maskBits = static_cast<uint16_t>(Physics2D::LayerCollisionMask(layer));
            copy->CreateFixture(&fixtureDef);
        }
    }
}

void BareWorld::Step() {
    _world.Step(GameLoop::FIXED_DELTA, Physics2D::VELOCITY_ITERATIONS, Physics2D::POSITION_ITERATIONS);
}
