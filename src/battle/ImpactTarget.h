#pragma once

#include <cstdint>

/// What a hit landed on.
enum class ImpactTarget : int32_t {
    Wall = 0,
    Brick = 1,
    Boss = 2,
    Ball = 3,
};
