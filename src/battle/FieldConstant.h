#pragma once

#include <cstdint>

#include "platform/Math.h"

class MonoBrick;

/// The field's measures, pool sizes and spark colours, shared by the controller and its parts;
/// MonoWorld carries them under the same names.
struct FieldConstant {
    static constexpr float BRICK_W = 1.28f;
    static constexpr float BRICK_H = 0.64f;
    static constexpr float TOTAL_W = 10.24f;
    static constexpr float TOTAL_H = 15.36f;
    /// Centre of column 0 and of row 0 (the top row).
    static constexpr float START_X = -4.48f;
    static constexpr float START_Y = 7.36f;
    static constexpr int32_t SPARK_SYSTEM_CAPACITY = 300;
    static constexpr int32_t EXPLODE_CAPACITY = 60;
    /// Flashes and coin pops out at once; a fast finger reuses the oldest.
    static constexpr int32_t TAP_FX_CAPACITY = 40;

    static constexpr Color IRON_BRICK_DUST{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color GOLD_BRICK_DUST{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Color GEMS_BRICK_DUST{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color BOSS_BRICK_DUST{0.0f, 1.0f, 1.0f, 1.0f};

    static Color GetBrickDustColor(const MonoBrick* brick);
    /// Whether a point lies on the walled field rather than in the margin around it.
    static bool OnField(Vector2 point);
};
