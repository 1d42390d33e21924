/*
 * Keeps a ball moving at a steady pace while the physics body carries out the motion. Init loads
 * the stats and gives the first velocity; from then on FixedUpdate pulls the speed back to _speed
 * in each step. A wall contact posts an impact and may turn the ball, while lasting brick contact
 * builds up _stayTimer, which FixedUpdate drains, until the ball is moved to a random spawn point.
 * A freeze works through the body's constraints and is timed in the same FixedUpdate.
 */
#include "battle/MonoBall.h"

#include <cmath>

#include "battle/Layer.h"
#include "battle/NotifyImpact.h"
#include "core/AssetAddress.h"
#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Light2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "rules/World.h"

namespace {

constexpr float STUCK_LIMIT = 5.0f;
constexpr float FROZEN_TIME = 5.0f;
constexpr float MOVING_ANIM_SPEED = 0.5f;

Vector2 RandomHeading(float speed) {
    float a = static_cast<float>(World::Random().Range(0, 360));
    return {std::cos(a * DEG2RAD) * speed, std::sin(a * DEG2RAD) * speed};
}

}  // namespace

void MonoBall::Init(const Launcher& launcher) {
    // The launcher's entry must have a row in the ball table, as the row is read at once.
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, launcher.Entry);
    _entry = row->Entry();
    _speed = World::BallSpeed(launcher.Entry);
    _power = World::BallPower(launcher.Entry);
    _prime = World::BallPrime(launcher.Entry);
    PhysicsBody->Velocity(RandomHeading(_speed));
    Body->Play(row->Anim());
    Render->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()));
    Light(GameData::TheOptions().LightEnabled);
    ProbeCollider->IsTrigger(_entry == World::LIGHTNING_BALL_ENTRY);
    // Also lifts the constraints and the stopped animation that a reused ball may still have from
    // a freeze.
    Frozen(false);
}

float MonoBall::Radius() const {
    return World::BALL_RADIUS;
}

void MonoBall::Velocity(Vector3 v) {
    // v is normalized with its z part and z is dropped afterwards, so only a flat v gives the full
    // speed: (3, 0, 4) gives 0.6 of _speed, which the next CorrectSpeed scales back up.
    PhysicsBody->Velocity(v.Normalized().XY() * _speed);
}

void MonoBall::Light(bool on) {
    light->enabled(on);
}

void MonoBall::Frozen(bool frozen) {
    _frozen = frozen;
    if (frozen) {
        Body->Speed(0.0f);
        PhysicsBody->Constraints(RigidbodyConstraints2D::FreezeAll);
        // Freezing a ball that is already frozen starts its time over.
        _frozenTimer = 0.0f;
    } else {
        Body->Speed(MOVING_ANIM_SPEED);
        PhysicsBody->Constraints(RigidbodyConstraints2D::FreezeRotation);
    }
}

void MonoBall::CorrectAngle(Rigidbody2D& body, float speed) {
    Vector2 v = body.Velocity();
    // Both parts must reach 0.01 for the path to count as oblique: (5, 0.5) is kept, (5, 0.004) is
    // re-aimed.
    if (std::fabs(v.x) >= 0.01f && std::fabs(v.y) >= 0.01f) {
        return;
    }
    int32_t x = World::Random().Range(-3, 4);
    int32_t y = World::Random().Range(-6, 7);
    Vector2 d = Vector2(static_cast<float>(x), static_cast<float>(y)) - body.Position();
    body.Velocity(d.Normalized() * speed);
}

void MonoBall::CorrectSpeed(Rigidbody2D& body, float speed) {
    Vector2 v = body.Velocity();
    float m = v.Magnitude();
    // speed is the divisor and must not be 0. At a speed of 10, magnitudes from 9 to 11 are left
    // alone, while 8 is scaled by 1.25.
    if (std::fabs(m - speed) / speed <= 0.1f) {
        return;
    }
    // Scaling keeps the heading, but near zero there is no usable heading and the factor would
    // explode.
    if (m > 0.01f) {
        body.Velocity(v * (speed / m));
    } else {
        body.Velocity(RandomHeading(speed));
    }
}

void MonoBall::FixedUpdate() {
    if (_stayTimer > 0.0f) {
        _stayTimer -= GameLoop::FIXED_DELTA;
    }
    // Runs for a frozen ball too, which its constraints hold in place. A ball thawed below without
    // any velocity gets moving in the next step.
    CorrectSpeed(*PhysicsBody, _speed);
    if (_frozen) {
        _frozenTimer += GameLoop::FIXED_DELTA;
        if (_frozenTimer > FROZEN_TIME) {
            Frozen(false);
        }
    }
}

void MonoBall::OnCollisionEnter(const Collision2D& collision) {
    if (collision.otherObject->Layer() != Layer::Wall) {
        return;
    }
    NotifyImpact notify;
    notify.Source = ImpactSource::Ball;
    notify.Target = ImpactTarget::Wall;
    notify.Ball = this;
    notify.Power = _power;
    notify.Point = collision.point;
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    // A sniper ball keeps its path even when it runs along an axis.
    if (_entry != World::SNIPER_BALL_ENTRY) {
        CorrectAngle(*PhysicsBody, _speed);
    }
}

void MonoBall::OnCollisionStay(const Collision2D& collision) {
    if (collision.otherObject->Layer() != Layer::Brick) {
        return;
    }
    // Each call adds 1 while a step drains only FIXED_DELTA. With one call per step of 0.02 s the
    // timer reads 1, 1.98, 2.96, 3.94, 4.92 and 5.90, so the sixth call in a row moves the ball; a
    // single touch has drained away after a second.
    _stayTimer += 1.0f;
    if (_stayTimer > STUCK_LIMIT) {
        gameObject()->Position(Vector3(World::GetRandomSpawn()));
    }
}
