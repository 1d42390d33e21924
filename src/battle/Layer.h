#pragma once

#include <cstdint>

/// Physics layers of the battlefield's colliders; a layer's mask bit is 1 << layer.
namespace Layer {
inline constexpr int32_t Wall = 8;
inline constexpr int32_t Brick = 9;
inline constexpr int32_t Ball = 10;
inline constexpr int32_t Probe = 11;
inline constexpr int32_t Shard = 12;

/// The mask bit of a layer, for overlap queries and ray casts.
constexpr uint32_t Mask(int32_t layer) {
    return 1u << layer;
}
}  // namespace Layer
