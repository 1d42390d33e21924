/*
 * Buffers pointer changes as touches and turns them into handler calls once per frame. Pressing,
 * moving and releasing only edit the newest touch; DispatchFrame walks the list, calls the
 * handlers through Raise and then drops the touches whose finger-up was raised. Handlers may call
 * back into this code meanwhile, so both lists are walked by index and erasing waits until the
 * walk is over.
 */
#include "platform/Input.h"

#include <algorithm>

std::vector<Input::Handler> Input::_handlers;
std::vector<Input::Touch> Input::_touches;
std::function<bool(Vector2)> Input::_overUiTest;
int32_t Input::_nextId = 1;
bool Input::_dispatching = false;

int32_t Input::Subscribe(Event event, FingerHandler handler) {
    int32_t id = _nextId++;
    _handlers.push_back(Handler{id, event, std::move(handler)});
    return id;
}

int32_t Input::SubscribeFingerDown(FingerHandler handler) {
    return Subscribe(Event::Down, std::move(handler));
}

int32_t Input::SubscribeFingerSet(FingerHandler handler) {
    return Subscribe(Event::Set, std::move(handler));
}

int32_t Input::SubscribeFingerUp(FingerHandler handler) {
    return Subscribe(Event::Up, std::move(handler));
}

void Input::Unsubscribe(int32_t id) {
    if (id == 0) {
        return;
    }
    for (Handler& handler : _handlers) {
        if (handler.id == id) {
            // Marked now, erased after the dispatch so the walk's indices stay valid.
            handler.id = 0;
        }
    }
    // With no dispatch running, no walk holds an index, so the entry can go at once; otherwise
    // DispatchFrame erases it at its end.
    if (!_dispatching) {
        std::erase_if(_handlers, [](const Handler& handler) { return handler.id == 0; });
    }
}

void Input::SetOverUiTest(std::function<bool(Vector2 screen)> test) {
    _overUiTest = std::move(test);
}

bool Input::IsOverUi(Vector2 screen) {
    return _overUiTest ? _overUiTest(screen) : false;
}

// Only the last touch can still be down, because PressFinger appends only when this returns null.
Input::Touch* Input::ActiveTouch() {
    if (!_touches.empty() && !_touches.back().released) {
        return &_touches.back();
    }
    return nullptr;
}

void Input::PressFinger(Vector2 screen) {
    if (Touch* touch = ActiveTouch()) {
        touch->position = screen;
        return;
    }
    _touches.push_back(Touch{screen, 0.0f, false, false, false});
}

void Input::MoveFinger(Vector2 screen) {
    if (Touch* touch = ActiveTouch()) {
        touch->position = screen;
    }
}

void Input::ReleaseFinger() {
    if (Touch* touch = ActiveTouch()) {
        touch->released = true;
    }
}

bool Input::IsFingerDown() {
    return ActiveTouch() != nullptr;
}

void Input::Raise(Event event, const Finger& finger) {
    // The count is fixed first, so handlers added during this event wait for the next; the size
    // check covers a Reset from a handler.
    size_t count = _handlers.size();
    for (size_t i = 0; i < count && i < _handlers.size(); ++i) {
        if (_handlers[i].id == 0 || _handlers[i].event != event) {
            continue;
        }
        // A copy: the handler may subscribe others, which can move the list.
        FingerHandler call = _handlers[i].call;
        call(finger);
    }
}

void Input::DispatchFrame(float dt) {
    if (_dispatching) {
        return;
    }
    _dispatching = true;
    size_t count = _touches.size();
    for (size_t i = 0; i < count && i < _touches.size(); ++i) {
        Touch& touch = _touches[i];
        bool down = !touch.downRaised;
        if (down) {
            touch.downRaised = true;
        } else {
            // Age skips the first frame: with dt 0.02 the touch reports 0, then 0.02, then 0.04.
            touch.age += dt;
        }
        // Read before any handler runs: a press from a handler can reallocate the list and leave
        // the reference dangling, and a release from one gets its finger-up next frame.
        bool up = touch.released;
        Finger finger{0, touch.position, IsOverUi(touch.position), touch.age};
        // Handlers may press or lift the pointer meanwhile; that shows from the next frame.
        if (down) {
            Raise(Event::Down, finger);
        }
        Raise(Event::Set, finger);
        if (up) {
            Raise(Event::Up, finger);
            if (i < _touches.size()) {
                _touches[i].upRaised = true;
            }
        }
    }
    _dispatching = false;
    std::erase_if(_touches, [](const Touch& touch) { return touch.upRaised; });
    std::erase_if(_handlers, [](const Handler& handler) { return handler.id == 0; });
}

// The id counter keeps running, so an id from before the reset cannot remove a later handler.
void Input::Reset() {
    _handlers.clear();
    _touches.clear();
    _overUiTest = nullptr;
}
