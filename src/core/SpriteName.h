#pragma once

/// Sprites of "AllSheet.png" that code names; every other sprite name comes from the tables.
namespace SpriteName {
inline constexpr const char* IronBrick = "IronBrick";
inline constexpr const char* GoldBrick = "GoldBrick";
inline constexpr const char* GemsBrick = "GemsBrick";
inline constexpr const char* AbMirror = "AbMirror";
inline constexpr const char* AbCure = "AbCure";
inline constexpr const char* AbLimit = "AbLimit";
inline constexpr const char* AbFreeze = "AbFreeze";
inline constexpr const char* AbShield = "AbShield";
inline constexpr const char* AbWind = "AbWind";
}  // namespace SpriteName
