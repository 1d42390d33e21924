/*
 * Shows one achievement series as a row with icon, description, progress bar and value text.
 * SetData picks the step and must come before SetValue, which does nothing without one; SetText
 * can run again alone to refresh the description. Widgets left null are skipped.
 */
#include "ui/AchieveItemCtrl.h"

#include <string>

#include "core/AchievementTableData.h"
#include "core/AssetAddress.h"
#include "core/LocalText.h"
#include "core/SpriteSheet.h"
#include "core/TextFormat.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/UiEffects.h"
#include "util/GameHelper.h"

namespace {

// A step's numbers read in short form or in plain decimal, as its row asks.
std::string StepNumber(const AchievementTableData& step, int64_t number) {
    return step.Short() ? GameHelper::ShortNumber(number) : std::to_string(number);
}

}  // namespace

void AchieveItemCtrl::SetData(const std::vector<const AchievementTableData*>& steps, size_t step) {
    if (steps.empty()) {
        return;
    }
    // A step equal to the size means the series is done; the last step then stays on display. An
    // empty series has no last step, hence the early return.
    _allFinished = step >= steps.size();
    _data = _allFinished ? steps.back() : steps[step];
    if (Icon != nullptr) {
        Icon->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, _data->Icon()));
    }
    SetText();
}

void AchieveItemCtrl::SetText() {
    if (_data != nullptr && DescText != nullptr) {
        DescText->Value(TextFormat::Format(_data->Description(), StepNumber(*_data, _data->Param0())));
    }
}

void AchieveItemCtrl::SetValue(int64_t value) {
    if (_data == nullptr) {
        return;
    }
    if (_allFinished) {
        // A finished series passes 0 as its maximum, so the bar no longer depends on MaxValue.
        SetFillAmount(ValueProgress, value, 0);
        if (ValueText != nullptr) {
            ValueText->Value(LocalText::COMPLETED());
        }
        return;
    }
    SetFillAmount(ValueProgress, value, _data->MaxValue());
    if (ValueText != nullptr) {
        // The text switches at Param0, the number named in the description, while the bar runs to
        // MaxValue. With Param0 100, 99 shows the counter and 100 shows the reward.
        ValueText->Value(value < _data->Param0()
                             ? StepNumber(*_data, value)
                             : TextFormat::Format(LocalText::ADD_N_GEM(), _data->Reward()));
    }
}

void AchieveItemCtrl::SetFillAmount(Image* image, int64_t value, int64_t max) {
    if (image != nullptr) {
        GameHelper::SetAffordability(*image, value, max);
    }
}
