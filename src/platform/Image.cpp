#include "platform/Image.h"

#include <algorithm>
#include <cmath>

void Image::FillAmount(float amount) {
    // NaN would leave the bar undrawable; treat it as empty.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}
