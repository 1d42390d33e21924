#pragma once

#include "platform/Math.h"

/// The orthographic camera of the 2D view. Screen points are in pixels of the screen it draws
/// to, with the origin at the top-left corner and y growing downward; world y grows upward.
/// The z of a point passes through both conversions unchanged (an orthographic view has no
/// depth scaling).
class Camera {
  public:
    /// The camera the game draws and converts taps with.
    static Camera& Main();

    /// World position of the centre of the view (z unused by the projection).
    Vector3 Position() const { return _position; }
    void Position(Vector3 position) { _position = position; }
    /// Half of the view's height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void OrthographicSize(float size) { _orthographicSize = size; }
    /// Width and height of the screen in pixels.
    Vector2 ScreenSize() const { return _screenSize; }
    void ScreenSize(Vector2 pixels) { _screenSize = pixels; }
    /// Screen pixels per world unit (the same along both axes).
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

  private:
    // Until the scene places it: the portrait reference screen, 100 pixels per world unit.
    Vector3 _position;
    float _orthographicSize = 9.6f;
    Vector2 _screenSize{1080.0f, 1920.0f};
};
