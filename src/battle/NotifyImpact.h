#pragma once

#include <cstdint>

#include "battle/ImpactSource.h"
#include "battle/ImpactTarget.h"
#include "platform/Math.h"

class MonoBrick;
class MonoBoss;
class MonoBall;
class MonoShard;

/// The payload of "NotifyImpact": one hit by a ball, tap, laser or shard. Fields that do not
/// apply stay empty. The pointers observe pooled objects owned by the scene.
struct NotifyImpact {
    ImpactSource Source = ImpactSource::Ball;
    ImpactTarget Target = ImpactTarget::Wall;
    /// The brick hit (target Brick); null when an earlier report of the step broke it, so the
    /// hit lands on nothing and only what follows a hit happens.
    MonoBrick* Brick = nullptr;
    MonoBoss* Boss = nullptr;    ///< the boss hit (target Boss)
    MonoBall* Ball = nullptr;    ///< the ball that hit (source Ball) or was tapped (target Ball)
    MonoShard* Shard = nullptr;  ///< the shard that hit (source Shard)
    int32_t Power = 0;           ///< raw power of the hit
    Vector2 Point;               ///< where it happened, world units
    bool NoFx = false;           ///< no hit effect wanted (a laser in its effect cool-down)
};
