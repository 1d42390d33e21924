/*
 * Stores the three values as given; power is not scaled here.
 */
#include "battle/Impact.h"

Impact::Impact(ImpactSource source, int32_t entry, int32_t power)
    : Source(source), Entry(entry), Power(power) {}
