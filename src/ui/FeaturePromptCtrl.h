#pragma once

#include "platform/Component.h"

class RectTransform;

/// A highlight frame that shrinks onto a control that has just been unlocked, then destroys its
/// object (after 1 s).
class FeaturePromptCtrl : public Component {
  public:
    static constexpr float START_SIZE_FACTOR = 1.5f;
    static constexpr float DURATION = 1.0f;

    /// Puts the frame on target at 1.5 times its size and shrinks it to the target's size.
    void Init(RectTransform* target);
};
