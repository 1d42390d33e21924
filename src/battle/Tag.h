#pragma once

#include <string_view>

/// Object tags the battlefield tells apart.
namespace Tag {
/// Carried by the boss object; its collider sits on the brick layer.
inline constexpr std::string_view Boss = "Boss";
}  // namespace Tag
