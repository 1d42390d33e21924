/*
 * Works out where a UI rectangle lies by walking up the parents on each call; nothing is cached,
 * so a change in an ancestor shows at once. Size and pivot are found in the parent's local space,
 * then CanvasFrame carries them to canvas space through the scales above. Screen and world
 * positions are derived from that result.
 */
#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = gameObject()->Parent();
    // The cast relies on the component drawn as Rect being a RectTransform.
    return parent != nullptr ? static_cast<RectTransform*>(parent->Drawn(Drawable::Rect)) : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->LocalRect();
    }
    return {0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
}

Vector2 RectTransform::Size() const {
    Vector2 parentSize = ParentLocalRect().Size();
    // With anchors at 0.25 and 0.75 in a parent 1080 wide and a size delta of -40, the width is
    // 540 - 40 = 500.
    return Scale(_anchorMax - _anchorMin, parentSize) + _sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
    Rect parent = ParentLocalRect();
    // Parent local space has its origin at the parent's pivot, so Min is usually negative. In a
    // parent 200 wide with pivot 0.5, an anchor at 0.75 lies at -100 + 150 = 50.
    Vector2 anchorMin = parent.Min() + Scale(_anchorMin, parent.Size());
    Vector2 anchorMax = parent.Min() + Scale(_anchorMax, parent.Size());
    return Lerp(anchorMin, anchorMax, _pivot) + _anchoredPosition;
}

RectTransform::Frame RectTransform::CanvasFrame() const {
    Frame parent;
    if (const RectTransform* parentRect = ParentRect()) {
        parent = parentRect->CanvasFrame();
    }
    Vector3 localScale = gameObject()->LocalScale();
    Frame frame;
    // Only the parent's scale moves the pivot; the object's own scale acts about the pivot and so
    // enters frame.scale alone.
    frame.origin = parent.origin + Scale(parent.scale, PivotInParent());
    frame.scale = Scale(parent.scale, {localScale.x, localScale.y});
    return frame;
}

Vector2 RectTransform::CanvasScale() const {
    return CanvasFrame().scale;
}

Vector2 RectTransform::CanvasPivot() const {
    return CanvasFrame().origin;
}

Rect RectTransform::CanvasRect() const {
    Frame frame = CanvasFrame();
    Rect local = LocalRect();
    Vector2 a = frame.origin + Scale(frame.scale, local.Min());
    Vector2 b = frame.origin + Scale(frame.scale, local.Max());
    // A negative scale mirrors the rect; keep x, y at its minimum corner.
    float x = std::min(a.x, b.x);
    float y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

Rect RectTransform::ScreenRect() const {
    Rect canvas = CanvasRect();
    // Flipping y turns the top edge into the minimum: a rect at y 100 with height 50 on the 1920
    // canvas gets the screen y 1770.
    return {canvas.x, Canvas::REFERENCE_HEIGHT - (canvas.y + canvas.height), canvas.width, canvas.height};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return ScreenRect().Contains(screen);
}

Vector3 RectTransform::Position() const {
    Vector2 screen = CanvasToScreen(CanvasPivot());
    Vector3 world = Camera::Main().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y, 0.0f};
}

void RectTransform::Position(Vector3 world) {
    Vector3 screen = Camera::Main().WorldToScreenPoint(world);
    // Measures the move still needed from the current pivot, so the anchors and the pivot need not
    // be solved for.
    Vector2 delta = ScreenToCanvas(screen.XY()) - CanvasPivot();
    Vector2 parentScale{1.0f, 1.0f};
    if (const RectTransform* parent = ParentRect()) {
        parentScale = parent->CanvasScale();
    }
    // A parent squashed to nothing leaves no anchored position that reaches the point.
    if (parentScale.x == 0.0f || parentScale.y == 0.0f) {
        return;
    }
    // The move is in canvas units but the anchored position is in the parent's: 30 canvas units
    // under a parent scale of 2 are 15.
    _anchoredPosition = _anchoredPosition + Vector2(delta.x / parentScale.x, delta.y / parentScale.y);
}

Vector2 RectTransform::CanvasToScreen(Vector2 canvas) {
    return {canvas.x, Canvas::REFERENCE_HEIGHT - canvas.y};
}

Vector2 RectTransform::ScreenToCanvas(Vector2 screen) {
    return {screen.x, Canvas::REFERENCE_HEIGHT - screen.y};
}
