#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/RandomX.h"
#include "platform/Math.h"

/// The rules' world state, as World::CreateWorld leaves it before a game begins. World reads and
/// writes it under the same names.
struct WorldState {
    /// Cells of a layout: 8 columns by 24 rows, row by row from the top.
    static constexpr int32_t LAYOUT_SIZE = 8 * 24;

    /// The layouts in the current cycle order; 1 = brick, 0 = empty.
    std::vector<std::array<uint8_t, LAYOUT_SIZE>> LayoutList;
    /// Where new balls appear, world units.
    std::vector<Vector2> SpawnList;
    /// Iron bricks of the current level still on the field.
    int32_t IronBrickCount = 0;
    /// True from a boss's summoning until it leaves or is defeated.
    bool BossFighting = false;
    /// The point shards that keep hitting walls head for.
    Vector3 RecycleBin;
    /// The one generator every random decision of the game draws from.
    RandomX Random;
};
