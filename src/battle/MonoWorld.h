#pragma once

#include <cstdint>
#include <vector>

#include "battle/BallEffects.h"
#include "battle/BossArena.h"
#include "battle/FieldChanges.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/FieldLifecycle.h"
#include "battle/ImpactRouter.h"
#include "battle/LaserRack.h"
#include "battle/TouchInput.h"
#include "platform/Component.h"
#include "platform/Math.h"

struct Prefab;
struct NotifyImpact;
class Launcher;
class LaserSystemCtrl;
class MonoBall;
class MonoBoss;
class MonoBrick;

/// The controller of the playing field and the owner of its parts: the bricks, balls and levels
/// (FieldLifecycle), impact routing (ImpactRouter), the special balls' effects (BallEffects), the
/// boss fight (BossArena), the lasers (LaserRack) and the finger (TouchInput). It takes the
/// bus's messages and the engine's calls and hands each to its part; the one point where the
/// field changes shape is FieldChanges. The parts see the controller only through a
/// FieldContext. One instance lives in the battle scene.
class MonoWorld : public Component, public FieldConstant, public FieldTemplates {
  public:
    MonoWorld();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health);
    void CreateBall(const Launcher& launcher);
    /// Removes the newest ball of the launcher's kind, if any.
    void DestroyBall(const Launcher& launcher);
    /// Takes every pooled object back and ends the boss; walls and lasers stay.
    void DespawnAll();
    void DespawnAllBrick();
    /// The fight is over (the boss beaten, or left): the boss goes and the level is built again,
    /// once the resolution that ended it (if any) ends.
    void FightEnded();

    /// Resolves one hit (see ImpactRouter).
    void Impact(const NotifyImpact& notify);
    void ImpactFx(Vector2 point, Color color);
    void TapFx(const MonoBrick* brick, int64_t coins);
    void Explode(MonoBall* ball, Vector2 point);
    void Freeze();
    void Shield();
    void Wind();
    void CreateLaser(int32_t index);

    /// The bricks on the field, in creation order (observed pooled objects).
    const std::vector<MonoBrick*>& Bricks() const { return _field.Bricks(); }
    /// The balls on the field, in creation order.
    const std::vector<MonoBall*>& Balls() const { return _field.Balls(); }
    const std::vector<LaserSystemCtrl*>& Lasers() const { return _lasers.Lasers(); }
    /// The boss of a running fight, or null.
    MonoBoss* Boss() const { return _arena.Boss(); }
    /// The abilities of the last boss that went, with what each did in its fight.
    const std::vector<Ability>& LastBossAbilities() const { return _arena.LastAbilities(); }
    int32_t BrickCount() const { return static_cast<int32_t>(Bricks().size()); }
    int32_t BallCount() const { return static_cast<int32_t>(Balls().size()); }
    int32_t LaserCount() const { return static_cast<int32_t>(Lasers().size()); }

  private:
    void OnceASecond();
    /// Takes note of a change when it is asked for: a broken iron brick stops counting at once.
    void Notice(const FieldChange& change);
    /// Applies one change that waited for its resolution to end.
    void Apply(const FieldChange& change);

    // In construction order: each part observes the ones above it.
    FieldChanges _changes;
    FieldContext _context;
    FieldLifecycle _field;
    BossArena _arena;
    BallEffects _effects;
    ImpactRouter _router;
    LaserRack _lasers;
    TouchInput _touch;
    /// Seconds since the last once-a-second step.
    float _timer = 0.0f;
};
