/*
 * Lets the base button handle the event first, then shrinks from the saved scale or writes that
 * scale back.
 */
#include "platform/SunkenButton.h"

#include "platform/GameObject.h"

void SunkenButton::OnPointerDown(const PointerEventData& data) {
    Button::OnPointerDown(data);
    _localScale = gameObject()->LocalScale();
    gameObject()->LocalScale(_localScale * SUNKEN_SCALE);
}

void SunkenButton::OnPointerUp(const PointerEventData& data) {
    Button::OnPointerUp(data);
    gameObject()->LocalScale(_localScale);
}
