/*
 * Funnels mouse and touch events into the single pointer of Input. A press that lands on the
 * canvas sets either _mouseDown or _touchDown, and while one is set the other device cannot press,
 * so Input sees one press at a time. Moves and lifts count only for the device, and the finger,
 * that pressed. Each position is mapped from window to canvas space before it is passed on.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/Input.h"
#include "platform/sdl/SdlWindow.h"

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !_touchDown) {
                Vector2 canvas = _window.WindowToCanvas(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                if (Letterbox::OnCanvas(canvas)) {
                    _mouseDown = true;
                    Input::PressFinger(canvas);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // Only the press is tested against the canvas; once it has begun, a drag onto a bar is
            // still reported.
            if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::MoveFinger(_window.WindowToCanvas(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (_mouseDown && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_LEFT) {
                // The lift carries its own position, so the pointer is moved there first and is
                // released where the button came up.
                Input::MoveFinger(_window.WindowToCanvas(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
                Release();
            }
            break;
        case SDL_FINGERDOWN:
            if (!_touchDown && !_mouseDown) {
                Vector2 canvas = TouchToCanvas(event.tfinger.x, event.tfinger.y);
                if (Letterbox::OnCanvas(canvas)) {
                    _touchDown = true;
                    // Later finger events are matched by this id, so a second finger neither drags
                    // nor lifts the pointer.
                    _touchFinger = event.tfinger.fingerId;
                    Input::PressFinger(canvas);
                }
            }
            break;
        case SDL_FINGERMOTION:
            if (_touchDown && event.tfinger.fingerId == _touchFinger) {
                Input::MoveFinger(TouchToCanvas(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (_touchDown && event.tfinger.fingerId == _touchFinger) {
                Input::MoveFinger(TouchToCanvas(event.tfinger.x, event.tfinger.y));
                Release();
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release will never come to this window.
                Release();
            }
            break;
        default:
            break;
    }
}

// Does nothing when no pointer is down, so repeated calls send one release.
void SdlInput::Release() {
    if (_mouseDown || _touchDown) {
        Input::ReleaseFinger();
    }
    _mouseDown = false;
    _touchDown = false;
}

Vector2 SdlInput::TouchToCanvas(float x, float y) const {
    // Touch positions are fractions of the window.
    Vector2 size = _window.Size();
    // In a window 800 wide, x = 0.25 becomes 200 before the letterbox mapping.
    return _window.WindowToCanvas({x * size.x, y * size.y});
}
