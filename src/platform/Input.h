#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

/// One finger on the screen as the touch events report it.
struct Finger {
    int32_t index = 0;       ///< which finger: 0 for the single pointer (mouse or first touch)
    Vector2 screenPosition;  ///< pixels, origin at the top-left corner, y growing downward
    bool isOverGui = false;  ///< the over-UI test's answer for this position in this frame
    float age = 0.0f;        ///< seconds since it touched: 0 in the frame it went down
};

/// The touch-input service. Front ends (the SDL window's mouse and touch events, headless
/// scripts and tests) inject one pointer with PressFinger / MoveFinger / ReleaseFinger at any
/// time; DispatchFrame, once per frame from GameLoop::Frame before the components' Update,
/// raises the events for what happened since the previous frame:
/// - finger-down, once, in the first frame after the finger touched;
/// - finger-set (held), in every frame the finger was on the screen, the frame it went down and
///   the frame it was lifted included, so a touch always gets at least one;
/// - finger-up, once, in the frame after it was lifted (after that frame's finger-set).
/// A touch that went down and up between two frames thus gets down, set and up in one frame.
/// Handlers run in the order they subscribed; one subscribed during a dispatch first hears the
/// next event, one removed during a dispatch is not called again.
class Input {
  public:
    using FingerHandler = std::function<void(const Finger&)>;

    /// Each returns an id for Unsubscribe (never 0). A component subscribes in OnEnable and
    /// unsubscribes in OnDisable.
    static int32_t SubscribeFingerDown(FingerHandler handler);
    static int32_t SubscribeFingerSet(FingerHandler handler);
    static int32_t SubscribeFingerUp(FingerHandler handler);
    /// Removes a handler; unknown ids (and 0) are ignored.
    static void Unsubscribe(int32_t id);

    /// Decides whether a screen point lies over a UI element (the UI sets it); an empty
    /// function restores the default, which answers false.
    static void SetOverUiTest(std::function<bool(Vector2 screen)> test);
    static bool IsOverUi(Vector2 screen);

    /// The pointer touches the screen at screen (pixels). While it is down, a second press only
    /// moves it.
    static void PressFinger(Vector2 screen);
    /// Moves the pointer while it is down; ignored otherwise (a hovering mouse).
    static void MoveFinger(Vector2 screen);
    /// Lifts the pointer; ignored when it is not down.
    static void ReleaseFinger();
    /// Raises the events of this frame; dt is the frame's length in seconds.
    static void DispatchFrame(float dt);

    /// True while the pointer is down.
    static bool IsFingerDown();
    /// No pointer, no handlers and the default over-UI test (tests, shutdown).
    static void Reset();

  private:
    enum class Event : uint8_t { Down, Set, Up };
    struct Handler {
        int32_t id = 0;
        Event event = Event::Down;
        FingerHandler call;
    };
    struct Touch {
        Vector2 position;
        float age = 0.0f;
        bool downRaised = false;
        bool released = false;
        bool upRaised = false;
    };

    static int32_t Subscribe(Event event, FingerHandler handler);
    static void Raise(Event event, const Finger& finger);
    static Touch* ActiveTouch();

    static std::vector<Handler> _handlers;
    /// At most two: one lifted since the last frame and the one that touched after it.
    static std::vector<Touch> _touches;
    static std::function<bool(Vector2)> _overUiTest;
    static int32_t _nextId;
    static bool _dispatching;
};
