#pragma once

#include "battle/NotifyImpact.h"

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class GameObject;
class MonoBoss;
class MonoBrick;
class SoundSource;
class SpriteRenderer;

/// One laser: an emitter that travels back and forth along an edge of the field and, every
/// tick, shoots a beam along its local up direction at the first wall or brick in its way,
/// damaging a brick or the boss on every tick. Made once and never pooled.
class LaserSystemCtrl : public Component {
  public:
    /// World units per second along the track.
    static constexpr float SPEED = 1.28f;
    /// Beam width, world units.
    static constexpr float LINE_W = 0.04f;
    /// Ticks between two shown hit effects on the same target.
    static constexpr int32_t FX_COOLDOWN = 5;
    /// Length of the beam's ray, world units.
    static constexpr float RAY_LENGTH = 20.0f;
    /// Beam on a brick or the boss, and beam on a wall.
    static constexpr Color POWER_ON_COLOR = Color::FromBytes(0, 255, 0, 255);
    static constexpr Color POWER_OFF_COLOR = Color::FromBytes(0, 160, 0, 255);

    /// Parts of the template (observed): the emitter's sprite, the beam scaled along its local
    /// y axis, the beam's end marker and the laser's own sound.
    SpriteRenderer* LaserHead = nullptr;
    GameObject* LaserLine = nullptr;
    GameObject* LaserTail = nullptr;
    SoundSource* Sound = nullptr;

    /// Places the emitter at start turned by rotation degrees and sends it endlessly from start
    /// to end and back.
    void SetTrack(Vector2 start, Vector2 end, float rotation);
    /// Back to the start of the track and moving, silent and dim.
    void Restart();
    /// Stops or resumes the travel; the beam fires either way.
    void Pause(bool pause);
    /// Damage dealt on each tick.
    void Power(int32_t power) { _power = power; }
    int32_t Power() const { return _power; }
    int32_t FxCooldown() const { return _fxCooldown; }

    void FixedUpdate() override;

  private:
    void CollisionBrick(MonoBrick* brick, Vector2 point);
    void CollisionBoss(MonoBoss* boss, Vector2 point);
    /// Posts the laser's impact on a brick or the boss, the record filled in as the two name.
    void PostImpact(NotifyImpact notify, Vector2 point);

    Tween _tween;
    int32_t _power = 1;
    int32_t _fxCooldown = 0;
    /// The object the beam hit last (observed, compared only).
    const GameObject* _lastCollider = nullptr;
};
