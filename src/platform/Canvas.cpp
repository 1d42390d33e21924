/*
 * Lists the canvases that have awoken and works out the active ones and their order afresh on each
 * call, so a changed sorting order or activity needs no notification.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

std::vector<Canvas*> Canvas::_canvases;

Canvas::~Canvas() {
    std::erase(_canvases, this);
}

void Canvas::Awake() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = gameObject()->AddComponent<RectTransform>();
    }
    // Anchors on the parent's opposite corners with a zero size delta make the rect follow the
    // parent's size.
    rect->AnchorMin({0.0f, 0.0f});
    rect->AnchorMax({1.0f, 1.0f});
    rect->Pivot({0.5f, 0.5f});
    rect->AnchoredPosition({0.0f, 0.0f});
    rect->SizeDelta({0.0f, 0.0f});
    _canvases.push_back(this);
}

Canvas* Canvas::Main() {
    std::vector<Canvas*> active = InDrawOrder();
    return active.empty() ? nullptr : active.front();
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> active;
    for (Canvas* canvas : _canvases) {
        if (canvas->IsActiveAndEnabled()) {
            active.push_back(canvas);
        }
    }
    // Stability keeps waking order among equals: A(1), B(0), C(0) gives B, C, A.
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
    return active;
}
