#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/INotificationSubscriber.h"
#include "platform/Component.h"
#include "platform/Math.h"

struct Prefab;
struct Finger;
struct NotifyImpact;
class BossTableData;
class Collider2D;
class Launcher;
class LaserSystemCtrl;
class MonoBall;
class MonoBoss;
class MonoBrick;

/// The controller of the playing field: walls, pools, the bricks and balls on the field, the
/// once-a-second step, impact routing and the special-ball, boss, tap and laser operations.
/// Everything reaches it over the bus. One instance lives in the battle scene.
class MonoWorld : public Component, public INotificationSubscriber {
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
    /// Seconds of play between profile saves made on brick destruction.
    static constexpr float ARCHIVE_INTERVAL = 10.0f;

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

    /// The one result buffer of every circle-overlap query of the field (explosions, plague
    /// spreading, wind, taps): a query sees at most the first 100 colliders.
    std::array<Collider2D*, 100> results{};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::vector<NotificationId> AttentionList() override;
    void Notify(const Notification& notification) override;

    void CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health);
    void DestroyBrick(MonoBrick* brick);
    void CreateBall(const Launcher& launcher);
    /// Removes the newest ball of the launcher's kind, if any.
    void DestroyBall(const Launcher& launcher);
    /// Takes every pooled object back and ends the boss; walls and lasers stay.
    void DespawnAll();
    void DespawnAllBrick();
    static Color GetBrickDustColor(const MonoBrick* brick);

    /// Routes a hit by its target.
    void Impact(const NotifyImpact& notify);
    void ImpactWall(const NotifyImpact& notify);
    void ImpactBrick(const NotifyImpact& notify);
    void ImpactBall(const NotifyImpact& notify);
    /// A hit spark of that colour at the point.
    void ImpactFx(Vector2 point, Color color);
    /// A tap that hurt brick: a flash over it and the coins it paid rising from it.
    void TapFx(const MonoBrick* brick, int64_t coins);
    /// Whether a point lies on the walled field rather than in the margin around it.
    static bool OnField(Vector2 point);
    void ImpactSound();

    void Explode(MonoBall* ball, Vector2 point);
    void Sniper(MonoBall* ball);
    void Divide(MonoBall* ball);
    void Conduction(int32_t damage);
    void Plague(const NotifyImpact& notify, bool hurt);

    void CreateBoss(const BossTableData& data);
    void DestroyBoss();
    void ImpactBoss(const NotifyImpact& notify);
    void Freeze();
    void Shield();
    void RotateShield(MonoBrick* brick);
    void Wind();

    void OnFingerDown(const Finger& finger);
    void OnFingerSet(const Finger& finger);
    void FingerEvent(const Finger& finger);
    void CreateLaser(int32_t index);

    /// The bricks on the field, in creation order (observed pooled objects).
    const std::vector<MonoBrick*>& Bricks() const { return _bricks; }
    /// The balls on the field, in creation order.
    const std::vector<MonoBall*>& Balls() const { return _balls; }
    const std::vector<LaserSystemCtrl*>& Lasers() const { return _lasers; }
    /// The boss of a running fight, or null.
    MonoBoss* Boss() const { return _boss; }
    int32_t BrickCount() const { return static_cast<int32_t>(_bricks.size()); }
    int32_t BallCount() const { return static_cast<int32_t>(_balls.size()); }
    int32_t LaserCount() const { return static_cast<int32_t>(_lasers.size()); }

  private:
    void OnceASecond();
    void SpreadPlague();

    std::vector<MonoBrick*> _bricks;
    std::vector<MonoBall*> _balls;
    std::vector<LaserSystemCtrl*> _lasers;
    MonoBoss* _boss = nullptr;
    /// Seconds since the last once-a-second step.
    float _timer = 0.0f;
    /// Seconds since the last save made on a brick's destruction.
    float _archiveTimer = 0.0f;
    /// Laser pause toggle.
    bool _pause = false;
    /// Repeat timer of a held finger.
    float _fingerTimer = 0.0f;
    /// Handles of the finger event registrations while enabled.
    int32_t _fingerDownHandle = 0;
    int32_t _fingerSetHandle = 0;
};
