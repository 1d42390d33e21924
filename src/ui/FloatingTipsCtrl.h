#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class Text;

/// A short message that rises and fades, then destroys its object (0.9 s in all).
class FloatingTipsCtrl : public Component {
  public:
    static constexpr Vector2 END_OFFSET{0.0f, 200.0f};
    static constexpr float MOVE_DURATION = 0.6f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float FADE_DELAY = 0.4f;

    Text* Tips = nullptr;  ///< observed

    /// Shows text with the tip's anchored position at start and plays the rise and fade.
    void Init(const std::string& text, Vector2 start);
};
