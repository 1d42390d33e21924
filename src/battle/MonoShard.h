#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class Rigidbody2D;
class SpriteRenderer;

/// A shard thrown off by a divide ball: flies at the ball's speed, bounces off walls (re-heading
/// for its first 8 bounces, homing on the field's homing point after that) and is spent on the
/// first brick or boss it touches. Pooled; a bus subscriber of "NotifyAssemble" while out.
class MonoShard : public Component {
  public:
    static constexpr int32_t COLLISION_WALL_LIMIT = 8;

    /// The shard's body, set by the template (observed).
    Rigidbody2D* PhysicsBody = nullptr;
    /// The shard's picture, set by the template (observed); with reduced effects only one shard
    /// in DRAWN_SHARE is drawn, while every one flies and hits the same.
    SpriteRenderer* Render = nullptr;
    static constexpr int32_t DRAWN_SHARE = 3;

    /// Starts a shard handed out by the pool in a random direction.
    void Init(float speed, int32_t power);

    float Speed() const { return _speed; }
    int32_t Power() const { return _power; }
    /// Seconds since Init or since it last multiplied.
    float Timer() const { return _timer; }
    void Timer(float timer) { _timer = timer; }
    /// Wall bounces since Init.
    int32_t Count() const { return _count; }
    bool Recycled() const { return _recycled; }

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnSpawn() override;
    void OnDespawn() override;
    void OnDestroy() override;

  private:
    float _speed = 1.0f;
    int32_t _power = 1;
    float _timer = 0.0f;
    int32_t _count = 0;
    bool _recycled = false;
    bool _subscribed = false;
};
