/*
 * Numbers the player's counters without gaps from 10 to 21, with the two ends of the range as
 * constants of their own.
 */
#pragma once

#include <cstdint>

/// Keys of Profile::Counters, the player's statistics.
struct CounterKey {
    static constexpr int32_t IRON_BRICK_COUNT = 10;
    static constexpr int32_t GOLD_BRICK_COUNT = 11;
    static constexpr int32_t GEMS_BRICK_COUNT = 12;
    static constexpr int32_t BOSS_BRICK_COUNT = 13;
    static constexpr int32_t LEVEL = 14;
    static constexpr int32_t REBORN_COUNT = 15;
    static constexpr int32_t NORMAL_BALL_DAMAGE = 16;
    static constexpr int32_t EXPLODE_BALL_DAMAGE = 17;
    static constexpr int32_t SNIPER_BALL_DAMAGE = 18;
    static constexpr int32_t DIVIDE_BALL_DAMAGE = 19;
    static constexpr int32_t LIGHTNING_BALL_DAMAGE = 20;
    static constexpr int32_t PLAGUE_BALL_DAMAGE = 21;
    // Both ends are inclusive, giving 21 - 10 + 1 = 12 keys; a counter added at either end must
    // move its bound too.
    static constexpr int32_t MIN_KEY = 10;
    static constexpr int32_t MAX_KEY = 21;
};
