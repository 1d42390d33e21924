/*
 * Flies a pooled shard and turns its collisions into NotifyImpact messages. Init sets speed, power
 * and heading, and each fixed tick corrects the velocity against the stored speed. Wall hits are
 * steered here, while taking a spent shard off the field is left to whoever handles the message.
 * The bus subscription lasts from OnSpawn to OnDespawn.
 */
#include "battle/MonoShard.h"

#include <cmath>

#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/GameData.h"
#include "core/GameSession.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "rules/World.h"

void MonoShard::Init(float speed, int32_t power) {
    _speed = speed;
    _power = power;
    _timer = 0.0f;
    _count = 0;
    // The heading is drawn in whole degrees: 90 at speed 5 gives a velocity of about (0, 5).
    float a = static_cast<float>(World::Random().Range(0, 360));
    PhysicsBody->Velocity({std::cos(a * DEG2RAD) * speed, std::sin(a * DEG2RAD) * speed});
}

void MonoShard::FixedUpdate() {
    _timer += GameLoop::FIXED_DELTA;
    MonoBall::CorrectSpeed(*PhysicsBody, _speed);
}

void MonoShard::OnCollisionEnter(const Collision2D& collision) {
    // A shard already back in the pool must not post another hit.
    if (_recycled) {
        return;
    }
    GameObject* other = collision.otherObject;
    NotifyImpact notify;
    notify.Source = ImpactSource::Shard;
    notify.Shard = this;
    notify.Power = _power;
    notify.Point = collision.point;
    if (other->Layer() == Layer::Brick) {
        if (other->CompareTag(Tag::Boss)) {
            notify.Target = ImpactTarget::Boss;
            notify.Boss = other->GetComponent<MonoBoss>();
        } else {
            notify.Target = ImpactTarget::Brick;
            notify.Brick = MonoBrick::Find(other);
            if (notify.Brick == nullptr) {
                return;
            }
            // Broken by an earlier report of the step: the shard is spent on it all the same.
            if (collision.otherGone) {
                notify.Brick = nullptr;
            }
        }
        NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    } else if (other->Layer() == Layer::Wall) {
        notify.Target = ImpactTarget::Wall;
        NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
        ++_count;
        // The count is raised before the test, so bounces 1 to 8 correct the angle and the 9th is
        // the first to head for the recycle bin point.
        if (_count <= COLLISION_WALL_LIMIT) {
            MonoBall::CorrectAngle(*PhysicsBody, _speed);
        } else {
            Vector2 home = World::RecycleBin().XY() - gameObject()->Position().XY();
            PhysicsBody->Velocity(home.Normalized() * _speed);
        }
    }
}

void MonoShard::OnSpawn() {
    _recycled = false;
    // The count of shards handed out picks the ones drawn, without a draw from the game's
    // generator; a new game counts from zero.
    int64_t& spawned = GameSession::Current().Game.ShardsSpawned;
    // Tested before the count goes up: with a share of 3, counts 0, 3 and 6 are drawn, while 1, 2,
    // 4 and 5 are hidden.
    if (Render != nullptr) {
        Render->enabled(!GameData::TheOptions().ReducedEffects || spawned % DRAWN_SHARE == 0);
    }
    ++spawned;
    if (!_subscribed) {
        NotificationCenter::Instance().Subscribe(
            NotificationName::NotifyAssemble, this,
            [this](Vector2 point) { PhysicsBody->Velocity(point - gameObject()->Position().XY()); });
        _subscribed = true;
    }
}

void MonoShard::OnDespawn() {
    _recycled = true;
    if (_subscribed) {
        NotificationCenter::Instance().Unsubscribe(this);
        _subscribed = false;
    }
}

// A shard destroyed while out would leave the bus a callback into a dead object; after a normal
// despawn the flag makes the second call harmless.
void MonoShard::OnDestroy() {
    OnDespawn();
}
