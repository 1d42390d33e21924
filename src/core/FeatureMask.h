/*
 * Gives each feature a bit of its own, so that an unlocked set fits one integer: Ball1 | Ball3 is
 * 5, and 5 & Ball2 is 0.
 */
#pragma once

#include <cstdint>

/// Bits of Profile::Features, one per feature the player has unlocked.
struct FeatureMask {
    static constexpr int32_t Ball1 = 1;
    static constexpr int32_t Ball2 = 2;
    static constexpr int32_t Ball3 = 4;
    static constexpr int32_t Ball4 = 8;
    static constexpr int32_t Ball5 = 16;
    static constexpr int32_t Ball6 = 32;
    static constexpr int32_t Chart = 64;
    static constexpr int32_t Upgrade = 128;
    static constexpr int32_t Talent = 256;
    static constexpr int32_t Evolution = 512;
    static constexpr int32_t Quest = 1024;
};
