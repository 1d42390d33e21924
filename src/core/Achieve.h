#pragma once

#include <cstdint>

/// The saved progress of one achievement.
class Achieve {
  public:
    explicit Achieve(int32_t entry) : Entry(entry) {}

    int32_t Entry;
    int32_t Progress = 0;
    /// True once its reward was taken.
    bool Received = false;

    bool operator==(const Achieve&) const = default;
};
