#pragma once

#include <cstdint>

#include "battle/CircleOverlap.h"
#include "platform/Math.h"

struct Impact;
struct NotifyImpact;
class BossArena;
class FieldLifecycle;
class MonoBall;
class MonoBrick;
class MonoShard;
class FieldContext;

/// What the special balls do beyond their hit: the explode ball's blast, the sniper's aim, the
/// divide ball's shards, the lightning's conduction and the plague's infection, damage over time
/// and spreading. Each runs inside the resolution that sets it off, so bricks it breaks stay on
/// the field, passed over by later hits, until that resolution ends. Part of MonoWorld, which
/// owns it.
class BallEffects {
  public:
    BallEffects(const FieldContext& context, FieldLifecycle& field, BossArena& arena);

    /// A blast at point hurting every brick it covers by a share of the ball's power.
    void Explode(MonoBall* ball, Vector2 point);
    /// Heads the ball at the boss, or at the nearest brick.
    void Sniper(MonoBall* ball);
    /// Throws prime shards from where the ball is.
    void Divide(MonoBall* ball);
    /// A shard older than 3 s multiplies on a wall, at most once per 3 s of its life.
    void MultiplyShard(MonoShard* shard, Vector2 point);
    /// A lightning hit the brick takes may first conduct: one draw from the generator against
    /// the conduction chance.
    void MayConduct(const MonoBrick& brick, const Impact& impact);
    /// Infects what a plague hit hurt.
    void Plague(const NotifyImpact& notify, bool hurt);
    /// The once-a-second plague damage on every marked brick and the boss.
    void DamageOverTime();
    /// Each infected brick infects its side neighbours, once in its life.
    void SpreadPlague();

  private:
    /// Every brick on the field, the one hit included, takes the damage as it stands.
    void Conduction(int32_t damage);
    /// Visits the standing bricks in list order for a walk that may break them. A brick the
    /// walk breaks stays listed until the resolution ends, but the one right behind it is
    /// passed over by this walk, the rule of these walks since bricks left the list at once.
    template <typename Visit>
    void WalkBricks(Visit visit);

    const FieldContext& _context;
    FieldLifecycle& _field;
    BossArena& _arena;
    CircleOverlap _blastReach;
    CircleOverlap _spreadReach;
};
