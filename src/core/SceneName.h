#pragma once

/// The game's two scenes.
namespace SceneName {
inline constexpr const char* Cover = "Cover";
inline constexpr const char* Battle = "Battle";
}  // namespace SceneName
