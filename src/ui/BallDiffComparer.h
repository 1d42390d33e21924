#pragma once

#include <cstdint>
#include <utility>

/// Orders a boss's (ball kind, damage percent) pairs: the kinds that hurt it least first, ties
/// by kind number.
class BallDiffComparer {
  public:
    using Pair = std::pair<int32_t, int32_t>;

    /// Negative when a comes first, positive when b does, 0 for equal pairs.
    int32_t Compare(const Pair& a, const Pair& b) const;
    /// For the standard sorts: true when a comes strictly first.
    bool operator()(const Pair& a, const Pair& b) const { return Compare(a, b) < 0; }
};
