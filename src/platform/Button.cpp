#include "platform/Button.h"

#include <utility>

void Button::AddListener(Listener listener) {
    _listeners.push_back(std::move(listener));
}

void Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) {
        return;
    }
    // A listener may add listeners (a popup binding its buttons); this click runs the ones it started with.
    std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) {
        listener();
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}
