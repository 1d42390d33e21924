#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

/// An axis-aligned rectangle: x, y of its minimum corner, then its width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    /// Edges included, so a point on the border of two widgets hits both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// The place and size of a UI object, relative to its parent's rectangle.
///
/// Canvas space: virtual screen pixels of the 1080 × 1920 canvas, origin at its bottom-left
/// corner, y up (so a positive anchored y moves a widget up). Screen space is the same canvas
/// with the origin at the top-left corner and y down: what Input, the Camera and the window
/// renderer use. A RectTransform whose parent object has none is a root and is laid out in the
/// whole canvas.
///
/// The rectangle is the truth for a UI object's place: its GameObject's position is not used
/// (read and write world positions through Position() here). The GameObject's local scale is
/// used: it scales the rectangle and everything under it about the pivot. Rotation is not.
class RectTransform : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Rect; }
    /// Where the lower-left and upper-right corners hang in the parent's rect, as fractions 0..1.
    Vector2 AnchorMin() const { return _anchorMin; }
    void AnchorMin(Vector2 value) { _anchorMin = value; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void AnchorMax(Vector2 value) { _anchorMax = value; }
    /// The point of the own rect that sits at the anchored position, as fractions of its size.
    Vector2 Pivot() const { return _pivot; }
    void Pivot(Vector2 value) { _pivot = value; }
    /// The pivot's offset from the anchor reference point, in canvas units.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void AnchoredPosition(Vector2 value) { _anchoredPosition = value; }
    /// The size beyond the anchors' span: the size itself when both anchors coincide.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SizeDelta(Vector2 value) { _sizeDelta = value; }

    /// The parent object's RectTransform, or null for a root.
    RectTransform* ParentRect() const;
    /// Width and height before any scale, in canvas units.
    Vector2 Size() const;
    /// The rect in its own unscaled space, with the pivot at the origin.
    Rect LocalRect() const;
    /// The product of the local scales from the root down to this object (x and y).
    Vector2 CanvasScale() const;
    /// The pivot in canvas space.
    Vector2 CanvasPivot() const;
    /// The drawn rect in canvas space, scales included.
    Rect CanvasRect() const;
    /// The drawn rect in screen space (y down): what the window renderer draws.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    /// The world position of the pivot, through the main camera (z = 0).
    Vector3 Position() const;
    /// Moves the anchored position so that the pivot lands on a world position.
    void Position(Vector3 world);

    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);

  private:
    /// Maps this object's unscaled local space (pivot at the origin) to canvas space:
    /// canvas = origin + scale × local.
    struct Frame {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
    };
    Frame CanvasFrame() const;
    /// The parent's rect in the parent's local space (the canvas for a root).
    Rect ParentLocalRect() const;
    /// The pivot in the parent's local space.
    Vector2 PivotInParent() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};
