#pragma once

#include <cstdint>

#include "platform/Math.h"

/// Where the 1080 × 1920 canvas sits in the drawable pixels of the window or the page's canvas:
/// scaled to fit, centred, with bars on the sides that do not fit the portrait shape.
struct Letterbox {
    float scale = 0.5f;  ///< drawable pixels per canvas unit
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    /// The letterbox of a canvas of the reference size in a drawable area of that size.
    static Letterbox Fit(int32_t width, int32_t height);
    /// A canvas point (screen space of the canvas, y down) to drawable pixels, and back.
    Vector2 ToPixels(Vector2 canvas) const {
        return {offsetX + canvas.x * scale, offsetY + canvas.y * scale};
    }
    Vector2 ToCanvas(Vector2 pixels) const {
        return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale};
    }
    /// True when a canvas point lies on the canvas (not on a bar).
    static bool OnCanvas(Vector2 canvas);
};
