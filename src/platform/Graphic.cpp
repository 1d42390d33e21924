/*
 * Works out drawing alpha and rect from the owning object on each call, caching neither.
 */
#include "platform/Graphic.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

::Color Graphic::DrawnColor() const {
    ::Color color = _color;
    color.a *= CanvasGroup::ChainAlpha(gameObject());
    return color;
}

RectTransform* Graphic::Rect() const {
    // The cast is unchecked: whatever reports Drawable::Rect must be a RectTransform.
    return static_cast<RectTransform*>(gameObject()->Drawn(Drawable::Rect));
}
