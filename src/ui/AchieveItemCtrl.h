#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "util/GameHelper.h"

class AchievementTableData;
class Button;
class Image;
class Text;

/// One row of the quest page: the current step of a series with its icon, description, a bar
/// against the step's MaxValue and a value text (the counter, the reward ready to collect, or
/// "completed" once every step of the series is collected).
class AchieveItemCtrl : public Component {
  public:
    /// The widgets of the row (observed; the row's object tree owns them).
    Image* Icon = nullptr;
    Text* DescText = nullptr;
    Text* ValueText = nullptr;
    Image* ValueProgress = nullptr;
    Button* AchieveButton = nullptr;

    /// Shows step of steps (the last step, finished, when step is past the end).
    void SetData(const std::vector<const AchievementTableData*>& steps, size_t step);
    /// The description of the step shown, in the current language.
    void SetText();
    /// The bar and the value text for a counter value.
    void SetValue(int64_t value);
    /// The affordability bar of image for value held against max.
    static void SetFillAmount(Image* image, int64_t value, int64_t max);

    /// The step shown (observed; the tables own it), or null before SetData.
    const AchievementTableData* Data() const { return _data; }
    bool AllFinished() const { return _allFinished; }

  private:
    const AchievementTableData* _data = nullptr;
    bool _allFinished = false;
    /// What the value text was last written for: the row writes it again only when one of
    /// these or the step (SetData) or the language (SetText) changes, never per tick.
    bool _valueWritten = false;
    int64_t _valueShown = 0;
    GameHelper::NumberNotation _notationShown = GameHelper::NumberNotation::Short;
};
