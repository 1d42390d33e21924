#pragma once

#include <cstdint>

/// The game's seeded linear congruential generator: seed = (seed * a + c) mod m.
class RandomX {
  public:
    /// Seeded from the local clock (DefaultSeed()).
    RandomX();
    explicit RandomX(int32_t seed);

    /// (millisecond mod 60 + 1) * (second + 1) * (minute + 1) * (hour + 1) * (day of year + 1)
    /// of the current local time; at most 1,902,528,000.
    static int32_t DefaultSeed();

    int32_t Seed() const { return seed; }
    void Seed(int32_t value) { seed = value; }

    /// Advances the state and returns it; from a non-negative seed the result lies in 0..m - 2.
    int32_t Next();
    /// min + Next() mod (max - min), with one draw; min == max returns max without drawing.
    int32_t Range(int32_t min, int32_t max);

  private:
    int32_t seed;
    static constexpr uint32_t m = 2147483647u;
    static constexpr uint32_t a = 16807u;
    static constexpr uint32_t c = 23u;
};
