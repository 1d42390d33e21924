/*
 * Converts between world units and screen pixels with one scale taken from the view's height, each
 * conversion undoing the other.
 */
#include "platform/Camera.h"

Camera& Camera::Main() {
    static Camera main;
    return main;
}

float Camera::PixelsPerUnit() const {
    return _screenSize.y / (2.0f * _orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float ppu = PixelsPerUnit();
    // With the default view ppu is 1920 / 19.2 = 100, so world (1, 1) lands on pixel (640, 860).
    return {(world.x - _position.x) * ppu + _screenSize.x * 0.5f,
            _screenSize.y * 0.5f - (world.y - _position.y) * ppu, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float ppu = PixelsPerUnit();
    return {_position.x + (screen.x - _screenSize.x * 0.5f) / ppu,
            _position.y + (_screenSize.y * 0.5f - screen.y) / ppu, screen.z};
}
