#pragma once

#include <cstdint>

/// The saved record of one ball kind: how many balls are owned and the two upgrade levels.
class Launcher {
  public:
    explicit Launcher(int32_t entry) : Entry(entry) {}

    /// Ball kind 1001..1006.
    int32_t Entry;
    /// Prime upgrade level, from 1.
    int32_t Prime = 1;
    /// Power upgrade level, from 1.
    int32_t Power = 1;
    /// Balls of this kind owned and on the field.
    int32_t Count = 0;

    bool operator==(const Launcher&) const = default;
};
