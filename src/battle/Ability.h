#pragma once

#include <cstdint>
#include <string>

/// One ability of the current boss: which it is, the boss row's strength for it, its icon and
/// the seconds left until it next fires.
class Ability {
  public:
    static constexpr int32_t Mirror = 1;
    static constexpr int32_t Cure = 2;
    static constexpr int32_t Limit = 3;
    static constexpr int32_t Freeze = 4;
    static constexpr int32_t Shield = 5;
    static constexpr int32_t Wind = 6;

    /// Cooldowns and effects, in seconds and percent.
    static constexpr float CURE_CD = 10.0f;
    static constexpr float CURE_PERCENT = 3.0f;
    static constexpr float LIMIT_CD = 180.0f;
    static constexpr float FREEZE_CD = 10.0f;
    static constexpr float FREEZE_DURATION = 5.0f;
    static constexpr float SHIELD_CD = 30.0f;
    static constexpr float SHIELD_PERCENT = 1.0f;
    /// Degrees the shield ring turns each tick.
    static constexpr float SHIELD_DELTA = 0.4f;
    static constexpr float WIND_CD = 15.0f;
    static constexpr float WIND_DURATION = 5.0f;

    Ability(int32_t entry, int32_t value, std::string icon);

    /// The ability's name as the reports write it ("Mirror" .. "Wind"); empty for an unknown one.
    static const char* Name(int32_t entry);

    int32_t Entry = 0;
    /// The boss row's value; kept for display, the fight does not read it.
    int32_t Value = 0;
    /// Sprite name of the icon in the sheet.
    std::string Icon;
    /// Seconds until the ability next fires.
    float Timer = 0.0f;
    /// Times it took effect in this fight: each firing, the shield's ring raised at the summon,
    /// each laser hit a mirror turned away.
    int32_t Fired = 0;
};
