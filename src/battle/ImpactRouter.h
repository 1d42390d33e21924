#pragma once

#include <cstdint>

#include "platform/Math.h"

struct NotifyImpact;
class BallEffects;
class BossArena;
class FieldChanges;
class MonoBrick;
class FieldContext;

/// Resolves one impact from start to end: the hit on its target, then by source the spark, the
/// tap's flash and pay, the sound, the ball's effect, the spent shard and its coins. The whole
/// resolution holds the field's changes, so a brick or boss it breaks leaves only after it.
/// Part of MonoWorld, which owns it.
class ImpactRouter {
  public:
    ImpactRouter(const FieldContext& context, BossArena& arena, BallEffects& effects);

    /// Routes a hit by its target.
    void Impact(const NotifyImpact& notify);

    /// A hit spark of that colour at the point.
    void ImpactFx(Vector2 point, Color color);
    /// A tap that hurt brick: a flash over it and the coins it paid rising from it.
    void TapFx(const MonoBrick* brick, int64_t coins);

  private:
    /// How the hit went for what it landed on, for the steps that follow it.
    struct Outcome {
        Color dust;
        /// Its health went down.
        bool hurt = false;
        /// The brick a tap flashes over, with its pay; the boss shows no flash.
        const MonoBrick* tapped = nullptr;
        int64_t pay = 0;
    };

    void ImpactWall(const NotifyImpact& notify);
    void ImpactBrick(const NotifyImpact& notify);
    void ImpactBoss(const NotifyImpact& notify);
    void ImpactBall(const NotifyImpact& notify);
    /// What follows a hit on a brick or the boss, by source.
    void AfterHit(const NotifyImpact& notify, const Outcome& outcome);
    void ImpactSound();

    const FieldContext& _context;
    BossArena& _arena;
    BallEffects& _effects;
};
