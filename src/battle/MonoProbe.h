#pragma once

#include "platform/Component.h"

class Collider2D;
class MonoBall;

/// The hit detector on a child of a ball: its collider meets bricks and the boss only and makes
/// the ball bounce off them, or lets a lightning ball pass through as a trigger. Reports every
/// brick or boss it touches as an impact of its ball.
class MonoProbe : public Component {
  public:
    void Awake() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerEnter(const Collision2D& collision) override;

    MonoBall* Ball() const { return _ball; }
    void IsTrigger(bool trigger);

  private:
    void Report(const Collision2D& collision, bool trigger);

    Collider2D* _collider = nullptr;
    MonoBall* _ball = nullptr;
};
