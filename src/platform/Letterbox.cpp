/*
 * Fits the fixed-size reference canvas into a drawable area and tells points on the canvas from
 * points on the bars.
 */
#include "platform/Letterbox.h"

#include <algorithm>

#include "platform/Canvas.h"

Letterbox Letterbox::Fit(int32_t width, int32_t height) {
    Letterbox box;
    box.scale = std::min(static_cast<float>(width) / Canvas::REFERENCE_WIDTH,
                         static_cast<float>(height) / Canvas::REFERENCE_HEIGHT);
    // An area with no width or height would give scale 0, by which ToCanvas divides.
    if (box.scale <= 0.0f) {
        box.scale = 1.0f;
    }
    box.offsetX = (static_cast<float>(width) - Canvas::REFERENCE_WIDTH * box.scale) * 0.5f;
    box.offsetY = (static_cast<float>(height) - Canvas::REFERENCE_HEIGHT * box.scale) * 0.5f;
    return box;
}

bool Letterbox::OnCanvas(Vector2 canvas) {
    return canvas.x >= 0.0f && canvas.y >= 0.0f && canvas.x <= Canvas::REFERENCE_WIDTH &&
           canvas.y <= Canvas::REFERENCE_HEIGHT;
}
