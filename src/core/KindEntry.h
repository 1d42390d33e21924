#pragma once

#include <cstdint>

/// The entries that name the ball kinds and the talents in the tables, the profile and the rules.
/// Data, not rules: the rules class World carries them under the same names.
struct KindEntry {
    static constexpr int32_t NORMAL_BALL_ENTRY = 1001;
    static constexpr int32_t EXPLODE_BALL_ENTRY = 1002;
    static constexpr int32_t SNIPER_BALL_ENTRY = 1003;
    static constexpr int32_t DIVIDE_BALL_ENTRY = 1004;
    static constexpr int32_t LIGHTNING_BALL_ENTRY = 1005;
    static constexpr int32_t PLAGUE_BALL_ENTRY = 1006;
    static constexpr int32_t BALL_ENTRY_COUNT = 6;
    static constexpr int32_t TALENT_GREEDY = 1001;
    static constexpr int32_t TALENT_SPEED = 1002;
    static constexpr int32_t TALENT_POWER = 1003;
    static constexpr int32_t TALENT_BALLS = 1004;
    static constexpr int32_t TALENT_LASER = 1005;
};
