#pragma once

#include <cstdint>

/// Fixed values of the game frame and the levels at which features open.
struct GameConstant {
    /// Physics ticks per second.
    static constexpr int32_t FPS = 50;
    static constexpr float PIXELS_PER_METER = 100.0f;
    /// Coins paid by a rewarded video.
    static constexpr int64_t ADS_COIN = 6000;
    static constexpr int32_t OPEN_UPGRADE = 2;
    static constexpr int32_t OPEN_ADS = 3;
    static constexpr int32_t OPEN_CHART = 7;
    static constexpr int32_t OPEN_TALENT = 21;
    static constexpr int32_t OPEN_QUEST = 51;
    static constexpr int32_t OPEN_EVOLUTION = 101;
};
