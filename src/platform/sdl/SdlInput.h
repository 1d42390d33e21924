#pragma once

#include <cstdint>

#include "platform/Math.h"

class SdlWindow;
union SDL_Event;

/// Turns the window's mouse and touch events into the one pointer of Input, in canvas screen
/// space (1080 × 1920, y down) through the letterbox. The left mouse button and the first finger
/// on a touch screen are the pointer; a press on a letterbox bar is ignored. Mouse events that
/// SDL makes up from touches are skipped, so a touch counts once.
class SdlInput {
  public:
    explicit SdlInput(const SdlWindow& window) : _window(window) {}

    /// Feeds one event; events that are not about the pointer are ignored.
    void HandleEvent(const SDL_Event& event);
    /// Lifts a pointer that is still down (the window lost it, or the game ends).
    void Release();

  private:
    Vector2 TouchToCanvas(float x, float y) const;

    const SdlWindow& _window;
    bool _mouseDown = false;
    bool _touchDown = false;
    int64_t _touchFinger = 0;
};
