/*
 * Shows one achievement series as a row. SetData picks the step, sets the icon and calls SetText,
 * and SetValue then keeps the bar and the value text up to date. SetValue is cheap to call often,
 * because it rewrites the text only when something it depends on has changed.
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

// With three steps, step 1 shows the second one, while step 3 or more marks the row finished and
// keeps showing the third. An empty list leaves the row as it was.
void AchieveItemCtrl::SetData(const std::vector<const AchievementTableData*>& steps, size_t step) {
    if (steps.empty()) {
        return;
    }
    _allFinished = step >= steps.size();
    _data = _allFinished ? steps.back() : steps[step];
    if (Icon != nullptr) {
        Icon->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, _data->Icon()));
    }
    // Besides the description this clears _valueWritten, without which a new step with an
    // unchanged counter would keep the old step's text.
    SetText();
}

void AchieveItemCtrl::SetText() {
    // The value text is in the language too: the next SetValue writes it again.
    _valueWritten = false;
    if (_data != nullptr && DescText != nullptr) {
        DescText->Value(TextFormat::Format(_data->Description(), StepNumber(*_data, _data->Param0())));
    }
}

void AchieveItemCtrl::SetValue(int64_t value) {
    if (_data == nullptr) {
        return;
    }
    // The notation is compared too, because the same counter reads differently in another one.
    const bool write = ValueText != nullptr &&
                       (!_valueWritten || value != _valueShown || GameHelper::Notation() != _notationShown);
    if (write) {
        _valueWritten = true;
        _valueShown = value;
        _notationShown = GameHelper::Notation();
    }
    // The finished row passes 0 as the maximum instead of the last step's MaxValue, and its text
    // no longer depends on the counter.
    if (_allFinished) {
        SetFillAmount(ValueProgress, value, 0);
        if (write) {
            ValueText->Value(LocalText::COMPLETED());
        }
        return;
    }
    SetFillAmount(ValueProgress, value, _data->MaxValue());
    if (write) {
        // The text turns on Param0 while the bar runs to MaxValue. With Param0 at 50, a counter of
        // 49 shows the number and 50 already shows the reward.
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
