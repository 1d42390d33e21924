/*
 * Draws one chart bar: the label changes at once through SetLabel, while the fill is either set
 * directly or tweened towards the share that Amount computes.
 */
#include "ui/PillarItemCtrl.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiTween.h"
#include "util/GameHelper.h"

void PillarItemCtrl::SetColor(const std::vector<uint8_t>& color) {
    if (Pillar != nullptr && color.size() >= 4) {
        Pillar->Color(Color::FromBytes(color[0], color[1], color[2], color[3]));
    }
}

void PillarItemCtrl::SetValue(int64_t value, int64_t max) {
    SetLabel(value);
    // A fill still running would go on overwriting the amount set below.
    _fill.Kill();
    if (Pillar != nullptr) {
        Pillar->FillAmount(Amount(value, max));
    }
}

void PillarItemCtrl::SetValue(int64_t value, int64_t max, float duration) {
    SetLabel(value);
    _fill.Kill();
    if (Pillar != nullptr) {
        _fill = UiTween::Fill(Pillar, Amount(value, max), duration);
        _fill.SetEase(Ease::Linear);
    }
}

float PillarItemCtrl::Amount(int64_t value, int64_t max) {
    // Cast before dividing, as 30 / 120 in integers is 0 rather than 0.25; a value above max is
    // not clamped here.
    return max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
}

void PillarItemCtrl::SetLabel(int64_t value) {
    if (Value != nullptr) {
        Value->Number(value, GameHelper::ShortNumber);
    }
}
