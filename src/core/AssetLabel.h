#pragma once

/// Labels that group assets loaded together.
namespace AssetLabel {
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Prefab = "Prefab";
}  // namespace AssetLabel
