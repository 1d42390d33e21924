#pragma once

#include <array>
#include <filesystem>

namespace artgen {

/// The square sizes, in pixels, the game's icon is drawn at: the desktop's hicolor sizes and the
/// two a web app manifest asks for (192 and 512).
inline constexpr std::array<int, 10> APP_ICON_SIZES = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

/// Writes the game's icon as `brickstorm-N.png` into `dir` for every size of APP_ICON_SIZES.
void WriteAppIcons(const std::filesystem::path& dir);

}  // namespace artgen
