#pragma once

#include <cstdint>

/// Who dealt a hit.
enum class ImpactSource : int32_t {
    Ball = 0,
    Click = 1,
    Laser = 2,
    Shard = 3,
};
