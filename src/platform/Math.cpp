/*
 * Scales vectors to unit length; one so short that its squared length underflows also becomes
 * zero.
 */
#include "platform/Math.h"

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    if (m <= 0.0f) {
        return {};
    }
    return {x / m, y / m};
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    if (m <= 0.0f) {
        return {};
    }
    return {x / m, y / m, z / m};
}
