#pragma once

#include <cstdint>

#include "platform/Letterbox.h"
#include "platform/Math.h"

/// Turns the page's mouse and touch events into the one pointer of Input, in canvas screen space
/// (1080 × 1920, y down) through the letterbox, as the window does: the left mouse button or the
/// first finger is the pointer, other fingers are ignored while it is down, and a press on a
/// letterbox bar is ignored. Positions come in the canvas's drawable pixels.
class WebInput {
  public:
    enum class Device : int32_t { Mouse = 0, Touch = 1 };
    enum class Phase : int32_t { Down = 0, Move = 1, Up = 2, Cancel = 3 };

    /// Feeds one event of device (finger tells touches apart) at drawable pixel x, y.
    void HandleEvent(Device device, int32_t finger, Phase phase, float x, float y,
                     const Letterbox& placement);
    /// Lifts a pointer that is still down (the page was hidden or lost the pointer).
    void Release();

  private:
    bool _mouseDown = false;
    bool _touchDown = false;
    int32_t _touchFinger = 0;
};
