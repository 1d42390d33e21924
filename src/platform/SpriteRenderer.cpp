/*
 * Fills in a zero axis on its own: a sprite 50 pixels wide with size (0, 2) draws 0.5 by 2.
 */
#include "platform/SpriteRenderer.h"

Vector2 SpriteRenderer::DrawnSize() const {
    Vector2 size = _size;
    if (_sprite != nullptr) {
        if (size.x == 0.0f) {
            size.x = static_cast<float>(_sprite->w) / PIXELS_PER_UNIT;
        }
        if (size.y == 0.0f) {
            size.y = static_cast<float>(_sprite->h) / PIXELS_PER_UNIT;
        }
    }
    return size;
}
