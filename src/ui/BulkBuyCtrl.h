#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Component.h"

class Button;

/// How many purchases one press of a buy or upgrade button asks for.
enum class BulkAmount : int32_t { One, Ten, Max };

/// What a press would do now: how many purchases the coins allow, and the price to show.
struct BulkQuote {
    int32_t count = 0;
    int64_t total = 0;
    /// How many purchases total is the price of: where the run shown ends.
    int32_t steps = 1;
};

/// The ×1 / ×10 / Max selector shared by the ball shop and the upgrade page. A press of ×10 or
/// Max is a run of single purchases, each at its own price, for as many as the coins allow.
class BulkBuyCtrl : public Component {
  public:
    static constexpr int32_t TEN = 10;
    /// Max never asks for more than this at once, so a cheap price cannot make a press endless.
    static constexpr int32_t MAX_AT_ONCE = 1000;
    static constexpr const char* ONE_KEY = "sk_bulk_one";
    static constexpr const char* TEN_KEY = "sk_bulk_ten";
    static constexpr const char* MAX_KEY = "sk_bulk_max";
    /// A label for a run of n purchases: the label with the count after it ("Buy ×29").
    static constexpr const char* RUN_TEXT = "{0} ×{1}";

    /// The ×1, ×10 and Max buttons, each with a label (observed).
    std::array<Button*, 3> Buttons{};

    void Start() override;

    BulkAmount Amount() const { return _amount; }
    void Choose(BulkAmount amount);
    /// The most purchases one press asks for.
    int32_t Most() const;
    /// Sets the labels in the current language.
    void SetText();

    /// The quote for a run of at most room purchases where price(i) is the price of the i-th.
    /// ×1 and ×10 show the sum of the whole run; Max shows what the coins buy, or the price of
    /// one when they buy none.
    static BulkQuote Quote(BulkAmount amount, int32_t room, int64_t coins,
                           const std::function<int64_t(int32_t)>& price);

  private:
    BulkAmount _amount = BulkAmount::One;
};
