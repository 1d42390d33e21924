#pragma once

#include <cstdint>

/// Payload of "NotifyCreateBrick": one brick of the level being built.
struct NotifyCreateBrick {
    /// Column 0..7, 0 = leftmost.
    int32_t Col = 0;
    /// Row 0..23, 0 = top row.
    int32_t Row = 0;
    /// Brick kind: World::IRON_BRICK_ENTRY, GOLD_BRICK_ENTRY or GEMS_BRICK_ENTRY.
    int32_t Entry = 0;
    /// Hit points the brick starts with.
    int32_t Health = 0;

    bool operator==(const NotifyCreateBrick&) const = default;
};
