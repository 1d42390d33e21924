#pragma once

#include <cstdint>

class MonoBrick;

/// One structural change of the field that waits for the resolution asking for it to end.
struct FieldChange {
    enum class Kind {
        /// A brick whose health reached 0 leaves the field; the last one finishes the level.
        BrickBroken,
        /// The boss fight is over: the boss goes and the level is built again.
        FightEnded,
    };

    Kind What = Kind::BrickBroken;
    /// The broken brick (observed, pooled); null for a fight's end.
    MonoBrick* Brick = nullptr;
    /// The brick's Life() and kind when it broke: a brick that left the field some other way
    /// before the change was applied is not taken off a second time, nor read as another brick.
    uint32_t Life = 0;
    int32_t Entry = 0;
};
