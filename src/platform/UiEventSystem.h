#pragma once

#include <cstdint>

#include "platform/Math.h"

class GameObject;
class Graphic;

/// Routes the pointer to the widgets. Installed, it answers Input's over-UI test (a point over
/// any raycast target is over the UI, so the field ignores that finger) and turns Input's
/// finger-down and finger-up into pointer down, up and click on the widgets.
///
/// The widget hit is the top-most active raycast-target graphic under the point, in draw order
/// (see Canvas), outside any CanvasGroup that lets pointers through.
class UiEventSystem {
  public:
    /// Subscribes to Input and sets its over-UI test; calling it again re-subscribes once (also
    /// after Input::Reset dropped the handlers).
    static void Install();
    /// Unsubscribes, restores Input's default test and forgets the press.
    static void Uninstall();

    /// The graphic a pointer at screen would hit, or null.
    static Graphic* Raycast(Vector2 screen);
    static bool IsOverUi(Vector2 screen);

    /// A press at screen: pointer down on the handlers of the nearest object that has some.
    static void PointerDown(Vector2 screen);
    /// The release at screen: pointer up on the pressed object, then a click if the release is
    /// over the same object.
    static void PointerUp(Vector2 screen);
    /// The object holding the current press, or null (also once that object was deleted).
    static GameObject* Pressed() { return _pressed; }

  private:
    friend class PressLink;

    static GameObject* _pressed;
    static int32_t _downId;
    static int32_t _upId;
};
