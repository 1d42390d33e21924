#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class Image;
class Text;

/// A short message that rises and fades, then destroys its object (0.9 s in all).
class FloatingTipsCtrl : public Component {
  public:
    static constexpr Vector2 END_OFFSET{0.0f, 200.0f};
    static constexpr float MOVE_DURATION = 0.6f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float FADE_DELAY = 0.4f;

    /// Space kept around the words on the plate, in canvas units.
    static constexpr Vector2 PLATE_PADDING{60.0f, 24.0f};

    Text* Tips = nullptr;  ///< observed
    /// The dark plate under the words, so they read over bricks and balls; optional (observed).
    Image* Plate = nullptr;

    /// Shows text with the tip's anchored position at start and plays the rise and fade.
    void Init(const std::string& text, Vector2 start);

    /// About how wide text draws at fontSize: Latin letters take about half a line's height, wide
    /// scripts (kana, Chinese) a whole one. The plate only needs to look right, not to be exact.
    static float ApproximateWidth(const std::string& text, float fontSize);
};
