#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/TextMesh.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class SunkenButton;
class Text;
struct Sprite;

/// The small layout kit the screen templates and pages are built with. Every function makes a
/// new object under parent (top level when null) and returns its main widget; the object tree
/// owns it. Positions and sizes are in canvas units (y up), see RectTransform.
namespace UiKit {

/// Where a widget hangs in its parent: the two anchors and its own pivot.
struct Anchor {
    Vector2 min;
    Vector2 max;
    Vector2 pivot;
};

inline constexpr Anchor CENTER{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor TOP{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor BOTTOM{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor LEFT{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchor RIGHT{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}};
inline constexpr Anchor TOP_LEFT{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
inline constexpr Anchor TOP_RIGHT{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
inline constexpr Anchor BOTTOM_LEFT{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
inline constexpr Anchor BOTTOM_RIGHT{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}};
/// Fills the parent; size is then the margin (negative shrinks).
inline constexpr Anchor STRETCH{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};
/// Full width along the parent's top or bottom edge; size.x is the width margin, size.y the height.
inline constexpr Anchor STRETCH_TOP{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor STRETCH_BOTTOM{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}};

/// Anchor, anchored position and size delta of a widget.
struct Place {
    Anchor anchor = CENTER;
    Vector2 position;
    Vector2 size;
};

/// A sprite of the game's sheet by name, or null when the sheet or the name is absent (then the
/// widget draws as a plain colour rect).
const Sprite* SheetSprite(const std::string& name);

/// A bare rectangle (a container or a page).
RectTransform* MakeRect(GameObject* parent, const std::string& name, const Place& place);
/// A nine-sliced picture that takes pointers (a panel, a popup frame, a mask).
Image* MakePanel(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite);
/// A plain picture that lets pointers through (an icon, a badge).
Image* MakeIcon(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite);
/// A text; lets pointers through.
Text* MakeText(GameObject* parent, const std::string& name, const Place& place, float fontSize,
               TextAlignment alignment = TextAlignment::Center, Color color = Colors::White);
/// A nine-sliced button picture with a "Label" text child filling it (empty text).
Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                   float fontSize);
/// The same with the sinking press effect.
SunkenButton* MakeSunkenButton(GameObject* parent, const std::string& name, const Place& place,
                               const std::string& sprite, float fontSize);
/// The "Label" text of a button made here (null for other buttons).
Text* ButtonLabel(const Button* button);
/// A progress bar: a dark "BarBack" frame with a "Fill" child filled from the left; returns the
/// fill (full at first).
Image* MakeBar(GameObject* parent, const std::string& name, const Place& place);

}  // namespace UiKit
