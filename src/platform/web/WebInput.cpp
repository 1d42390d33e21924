/*
 * Merges mouse and touch events into one Input finger. A Down on the canvas while nothing is held
 * claims the pointer; after that just the same device, and for touch the same finger, can move or
 * end it through events, until Release drops the claim.
 */
#include "platform/web/WebInput.h"

#include "platform/Input.h"

void WebInput::HandleEvent(Device device, int32_t finger, Phase phase, float x, float y,
                           const Letterbox& placement) {
    const Vector2 canvas = placement.ToCanvas({x, y});
    const bool mouse = device == Device::Mouse;
    switch (phase) {
        case Phase::Down:
            if (!_mouseDown && !_touchDown && Letterbox::OnCanvas(canvas)) {
                _mouseDown = mouse;
                _touchDown = !mouse;
                _touchFinger = finger;
                Input::PressFinger(canvas);
            }
            break;
        case Phase::Move:
            if ((mouse && _mouseDown) || (!mouse && _touchDown && finger == _touchFinger)) {
                Input::MoveFinger(canvas);
            }
            break;
        case Phase::Up:
            if ((mouse && _mouseDown) || (!mouse && _touchDown && finger == _touchFinger)) {
                // The lift position is passed on first, so the release happens where the pointer
                // ended. Cancel leaves the last known position.
                Input::MoveFinger(canvas);
                Release();
            }
            break;
        case Phase::Cancel:
            if ((mouse && _mouseDown) || (!mouse && _touchDown && finger == _touchFinger)) {
                Release();
            }
            break;
    }
}

void WebInput::Release() {
    if (_mouseDown || _touchDown) {
        Input::ReleaseFinger();
    }
    _mouseDown = false;
    _touchDown = false;
}
