#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class Image;
class Text;

/// A short message that rises and fades, then destroys its object (0.9 s in all). Tips is laid
/// out PLATE_PADDING.x inside the tip's rect on either side.
class FloatingTipsCtrl : public Component {
  public:
    static constexpr Vector2 END_OFFSET{0.0f, 200.0f};
    static constexpr float MOVE_DURATION = 0.6f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float FADE_DELAY = 0.4f;

    /// Space kept around the words on the plate, in canvas units.
    static constexpr Vector2 PLATE_PADDING{60.0f, 24.0f};
    /// A line's height for its font size, as the window's font spaces lines.
    static constexpr float LINE_HEIGHT = 1.25f;

    Text* Tips = nullptr;  ///< observed
    /// The dark plate under the words, so they read over bricks and balls; optional (observed).
    Image* Plate = nullptr;

    /// Shows text with the tip's anchored position at start and plays the rise and fade. The plate
    /// takes as many lines as the words need at the tip's width (the words wrap inside it).
    void Init(const std::string& text, Vector2 start);

    /// About how wide text draws at fontSize, erring wide: Latin letters take 0.6 of a line's height, wide
    /// scripts (kana, Chinese) a whole one. The plate only needs to look right, not to be exact.
    static float ApproximateWidth(const std::string& text, float fontSize);
};
