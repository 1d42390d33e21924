#pragma once

#include <cstdint>

/// The easing curves a tween can follow. Each maps progress t in 0..1 to an eased 0..1 (OutBack
/// overshoots above 1 on the way).
enum class Ease : uint8_t {
    Linear,
    OutQuad,   ///< 1 − (1 − t)²; the tween manager's default
    OutCubic,  ///< 1 − (1 − t)³
    OutQuart,  ///< 1 − (1 − t)⁴
    OutExpo,   ///< 1 − 2^(−10 t), exactly 1 at t = 1
    OutBack,   ///< overshoots by about 10 % before settling (overshoot constant 1.70158)
};

namespace Easing {

/// The eased progress of curve ease at t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace Easing
