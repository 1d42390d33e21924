#pragma once

#include <cstdint>
#include <vector>

#include "battle/BallEffects.h"
#include "battle/BossArena.h"
#include "battle/FieldChanges.h"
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
/// field changes shape is FieldChanges. One instance lives in the battle scene.
class MonoWorld : public Component {
  public:
    static constexpr float BRICK_W = 1.28f;
    static constexpr float BRICK_H = 0.64f;
    static constexpr float TOTAL_W = 10.24f;
    static constexpr float TOTAL_H = 15.36f;
    /// Centre of column 0 and of row 0 (the top row).
    static constexpr float START_X = -4.48f;
    static constexpr float START_Y = 7.36f;
    static constexpr int32_t SPARK_SYSTEM_CAPACITY = 300;
    static constexpr int32_t EXPLODE_CAPACITY = 60;
    /// Flashes and coin pops out at once; a fast finger reuses the oldest.
    static constexpr int32_t TAP_FX_CAPACITY = 40;

    static constexpr Color IRON_BRICK_DUST{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color GOLD_BRICK_DUST{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Color GEMS_BRICK_DUST{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color BOSS_BRICK_DUST{0.0f, 1.0f, 1.0f, 1.0f};

    /// Templates set by the field builder before Awake (observed, owned by the registry).
    const Prefab* WallTemplate = nullptr;
    const Prefab* BrickTemplate = nullptr;
    const Prefab* BallTemplate = nullptr;
    const Prefab* BossTemplate = nullptr;
    const Prefab* SparkSystemTemplate = nullptr;
    const Prefab* LaserSystemTemplate = nullptr;
    const Prefab* ClickTemplate = nullptr;
    const Prefab* ExplodeTemplate = nullptr;
    const Prefab* ShardTemplate = nullptr;
    /// The flash over a tapped brick and the "+n" of its pay; a field without them shows neither.
    const Prefab* FlashTemplate = nullptr;
    const Prefab* CoinPopTemplate = nullptr;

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
    /// A brick of this field broke: it stops counting at once and leaves the field once the
    /// resolution that broke it ends.
    void BrickBroken(MonoBrick* brick);
    /// The fight is over (the boss beaten, or left): the boss goes and the level is built again,
    /// once the resolution that ended it (if any) ends.
    void FightEnded();
    static Color GetBrickDustColor(const MonoBrick* brick);
    /// Whether a point lies on the walled field rather than in the margin around it.
    static bool OnField(Vector2 point);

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
    int32_t BrickCount() const { return static_cast<int32_t>(Bricks().size()); }
    int32_t BallCount() const { return static_cast<int32_t>(Balls().size()); }
    int32_t LaserCount() const { return static_cast<int32_t>(Lasers().size()); }

  private:
    void OnceASecond();
    /// Applies one change that waited for its resolution to end.
    void Apply(const FieldChange& change);

    // In construction order: each part observes the ones above it.
    FieldChanges _changes;
    FieldLifecycle _field;
    BossArena _arena;
    BallEffects _effects;
    ImpactRouter _router;
    LaserRack _lasers;
    TouchInput _touch;
    /// Seconds since the last once-a-second step.
    float _timer = 0.0f;
};
