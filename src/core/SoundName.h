#pragma once

/// The sound clips the game plays by name (assets with the label "Sound").
namespace SoundName {
inline constexpr const char* UI_Click = "UI_Click";
inline constexpr const char* UI_Switch = "UI_Switch";
inline constexpr const char* UI_Error = "UI_Error";
inline constexpr const char* UI_Unlock = "UI_Unlock";
inline constexpr const char* UI_Digital = "UI_Digital";
inline constexpr const char* Ding = "Ding";
inline constexpr const char* Laser = "Laser";
}  // namespace SoundName
