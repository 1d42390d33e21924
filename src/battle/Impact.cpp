/*
 * Builds hit descriptors; the ball version copies the kind and keeps no pointer.
 */
#include "battle/Impact.h"

#include "battle/MonoBall.h"

Impact::Impact(ImpactSource source, int32_t entry, int32_t power)
    : Source(source), Entry(entry), Power(power) {}

Impact::Impact(ImpactSource source, const MonoBall* ball, int32_t power)
    : Source(source), Entry(ball != nullptr ? ball->Entry() : 0), Power(power) {}
