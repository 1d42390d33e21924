#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class Animator;
class Collider2D;
class Launcher;
class Light2D;
class Rigidbody2D;
class SpriteRenderer;

/// A ball: a physics body that bounces around the field at its kind's fixed speed, re-heads off
/// axis-parallel paths after wall bounces, escapes when stuck against bricks and can be frozen.
/// Wall bounces are reported as impacts; brick hits come through its probe. Pooled.
class MonoBall : public Component {
  public:
    /// Parts of the ball template, set by its builder (observed).
    Animator* Body = nullptr;
    /// Draws the kind's icon (the animator's state picks the motion).
    SpriteRenderer* Render = nullptr;
    Rigidbody2D* PhysicsBody = nullptr;
    /// The collider of the ball's probe child: a lightning ball's passes through as a trigger.
    Collider2D* ProbeCollider = nullptr;
    Light2D* light = nullptr;

    /// Sets kind, stats, a random heading, the light, the probe mode and the thawed state.
    void Init(const Launcher& launcher);

    int32_t Entry() const { return _entry; }
    /// The kind a hit stands for: the ball's, or 0 when no ball is involved.
    static int32_t EntryOf(const MonoBall* ball) { return ball != nullptr ? ball->Entry() : 0; }
    /// World units per second.
    float Speed() const { return _speed; }
    void Speed(float speed) { _speed = speed; }
    int32_t Power() const { return _power; }
    void Power(int32_t power) { _power = power; }
    int32_t Prime() const { return _prime; }
    void Prime(int32_t prime) { _prime = prime; }
    float Radius() const;
    /// Heads the ball along v at its own speed (a zero v leaves it standing for a tick).
    void Velocity(Vector3 v);
    void Light(bool on);
    bool Frozen() const { return _frozen; }
    void Frozen(bool frozen);
    float StayTimer() const { return _stayTimer; }

    /// Re-heads a body that runs almost exactly along an axis toward a random whole-number point
    /// of the inner field.
    static void CorrectAngle(Rigidbody2D& body, float speed);
    /// Holds a body's speed within 10 % of speed; a body that has all but stopped starts again
    /// in a random direction.
    static void CorrectSpeed(Rigidbody2D& body, float speed);

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnCollisionStay(const Collision2D& collision) override;

  private:
    int32_t _entry = 0;
    float _speed = 1.0f;
    int32_t _power = 1;
    int32_t _prime = 1;
    float _stayTimer = 0.0f;
    bool _frozen = false;
    float _frozenTimer = 0.0f;
};
