#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class Button;
class Image;
class Text;

/// One row of the talent page: the talent's description with its current and next value, the
/// gem price of its next level with an affordability bar, and the button that buys it.
class TalentItemCtrl : public Component {
  public:
    static constexpr const char* MAX_COST = "- - -";

    /// The widgets of the row (observed; the row's object tree owns them).
    Image* Icon = nullptr;
    Text* DescText = nullptr;
    Text* CostText = nullptr;
    Image* CostProgress = nullptr;
    Button* TalentButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Shows talent entry (a row of the talent table).
    void Init(int32_t entry);
    /// Rebuilds the description, the price and the bar from the profile.
    void SetText();
    /// The affordability bar of img for a price of cost gems.
    void SetFillAmount(Image* img, int64_t cost);

  private:
    int32_t _entry = 0;
};
