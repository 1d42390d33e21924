#pragma once

#include "platform/Graphic.h"
#include "platform/Sprite.h"

/// A sprite stretched over its RectTransform's rect, tinted by its colour, optionally cut from
/// the left by a horizontal fill amount. Data only: the window front end draws it.
class Image : public Graphic {
  public:
    Drawable DrawnAs() const override { return Drawable::Image; }
    /// The sprite drawn (observed; the sprite index owns it); null draws a plain colour rect.
    const ::Sprite* Sprite() const { return _sprite; }
    void Sprite(const ::Sprite* sprite) { _sprite = sprite; }
    /// The part of the width drawn from the left edge, 0..1 (values outside are clamped).
    float FillAmount() const { return _fillAmount; }
    void FillAmount(float amount);
    /// Draws the sprite in nine slices with its borders kept at their pixel size.
    bool Sliced() const { return _sliced; }
    void Sliced(bool value) { _sliced = value; }

  private:
    const ::Sprite* _sprite = nullptr;
    float _fillAmount = 1.0f;
    bool _sliced = false;
};
