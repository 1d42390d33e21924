#pragma once

#include <cstdint>
#include <map>

/// The values the evolution tree switches on, at their defaults: what a game without any
/// evolution plays with.
struct SkillValues {
    SkillValues();

    /// Ball kinds 1001..1006 that may damage gold bricks while iron bricks remain.
    std::map<int32_t, bool> GoldBreak;

    int32_t GiantKiller = 1;
    int32_t KeepGold = 0;
    int32_t Solidarity = 0;
    int32_t ControlLaser = 0;
    int32_t EnhanceExplosion = 1;
    int32_t AreaClick = 0;
    int32_t Crit = 0;
    int32_t Lazy = 1;
    int32_t Destroyer = 0;
    int32_t EnhanceShard = 1;
    int32_t RecycleShard = 0;
    int32_t EndlessShard = 0;
    int32_t EnhanceLaser = 0;
    int32_t Conduction = 0;
    int32_t ContinuousClick = 0;
    int32_t Dot = 0;
    int32_t Spread = 0;
    int32_t EnhanceCorrosion = 2;
};
