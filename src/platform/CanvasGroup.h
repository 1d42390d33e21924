#pragma once

#include "platform/Component.h"

class GameObject;

/// Fades and shields a whole subtree: its alpha multiplies the alpha of every widget under it
/// (groups nest by multiplying), and with blocksRaycasts off nothing under it takes pointers.
class CanvasGroup : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Group; }
    /// 0..1 (values outside are clamped).
    float Alpha() const { return _alpha; }
    void Alpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void BlocksRaycasts(bool value) { _blocksRaycasts = value; }

    /// The product of the alphas of the enabled groups on object and its ancestors.
    static float ChainAlpha(const GameObject* object);

  private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
};
