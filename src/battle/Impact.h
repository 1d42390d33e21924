#pragma once

#include <cstdint>

#include "battle/ImpactSource.h"

/// The damage descriptor handed to Hurt: who hit, the ball kind it stands for (0 when no ball is
/// involved) and the raw power.
struct Impact {
    ImpactSource Source = ImpactSource::Ball;
    int32_t Entry = 0;
    int32_t Power = 0;

    Impact(ImpactSource source, int32_t entry, int32_t power);
};
