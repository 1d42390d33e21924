/*
 * Turns linear progress into eased progress with one stateless function that clamps t and applies
 * the chosen curve's formula.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::OutExpo:
            // The power alone would end at 1 - 2^-10, about 0.999, so the end is returned exactly.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::OutBack: {
            float v = t - 1.0f;
            return 1.0f + (BACK_OVERSHOOT + 1.0f) * v * v * v + BACK_OVERSHOOT * v * v;
        }
    }
    return t;
}
