#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Tween.h"

class Image;
class Text;

/// One pillar of the damage chart: a filled bar in its ball kind's colour and its value.
class PillarItemCtrl : public Component {
  public:
    /// The widgets of the pillar (observed; the pillar's object tree owns them).
    Image* Pillar = nullptr;
    Text* Value = nullptr;

    /// The bar's colour from 8-bit red, green, blue and alpha (shorter arrays are ignored).
    void SetColor(const std::vector<uint8_t>& color);
    /// value in short form and the bar filled to value / max at once (empty when max is 0).
    void SetValue(int64_t value, int64_t max);
    /// The same with the fill moving linearly to its new amount over duration seconds.
    void SetValue(int64_t value, int64_t max, float duration);

  private:
    static float Amount(int64_t value, int64_t max);
    void SetLabel(int64_t value);

    Tween _fill;
};
