/*
 * Holds which of three purchase amounts is chosen, shows it by tinting the buttons, and prices a
 * press. Choose() stores the amount and Most() turns it into an upper limit. The static Quote()
 * reads none of this state: its caller passes the amount, the room and the coins. Buttons,
 * LABEL_KEYS and BulkAmount must keep one order, because a button's index is cast to its amount.
 */
#include "ui/BulkBuyCtrl.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CC.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* LABEL_KEYS[] = {BulkBuyCtrl::ONE_KEY, BulkBuyCtrl::TEN_KEY, BulkBuyCtrl::MAX_KEY};

}  // namespace

void BulkBuyCtrl::Start() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i] != nullptr) {
            const auto amount = static_cast<BulkAmount>(i);
            Buttons[i]->AddListener([this, amount] {
                Choose(amount);
                AudioManager::Instance().LoadSound(SoundName::UI_Click);
            });
        }
    }
    SetText();
    // Choosing the stored amount again paints the first tints without a click sound, which comes
    // from the listeners alone.
    Choose(_amount);
}

void BulkBuyCtrl::Choose(BulkAmount amount) {
    _amount = amount;
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i] == nullptr) {
            continue;
        }
        const bool selected = static_cast<BulkAmount>(i) == amount;
        if (auto* image = Buttons[i]->gameObject()->GetComponent<Image>()) {
            image->Color(selected ? Colors::White : CC::DARK_GRAY);
        }
        if (auto* label = Buttons[i]->gameObject()->GetComponentInChildren<Text>(true)) {
            label->Color(selected ? Colors::White : CC::TAB_IDLE_LABEL);
        }
    }
}

int32_t BulkBuyCtrl::Most() const {
    switch (_amount) {
        case BulkAmount::Ten:
            return TEN;
        case BulkAmount::Max:
            return MAX_AT_ONCE;
        default:
            return 1;
    }
}

void BulkBuyCtrl::SetText() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        Text* label =
            Buttons[i] != nullptr ? Buttons[i]->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
        if (label != nullptr) {
            label->Value(TableDataManager::GetText(LABEL_KEYS[i]));
        }
    }
}

// With 25 coins, room 3 and prices 10, 12 and 14, Ten gives count 2, total 36 and steps 3, while
// Max stops before the third and gives count 2, total 22 and steps 2.
BulkQuote BulkBuyCtrl::Quote(BulkAmount amount, int32_t room, int64_t coins,
                             const std::function<int64_t(int32_t)>& price) {
    const int32_t wanted = amount == BulkAmount::One ? 1 : amount == BulkAmount::Ten ? TEN : MAX_AT_ONCE;
    const int32_t run = std::min(wanted, room);
    BulkQuote quote;
    int64_t affordable = 0;
    for (int32_t i = 0; i < run; ++i) {
        const int64_t one = price(i);
        const int64_t next = GameHelper::SaturatingAdd(affordable, one);
        // Only a run from the first purchase on can be bought: each price needs the one before.
        const bool held = quote.count == i && next <= coins;
        if (amount == BulkAmount::Max && !held) {
            break;
        }
        if (held) {
            quote.count += 1;
            affordable = next;
        }
        quote.total = GameHelper::SaturatingAdd(quote.total, one);
    }
    // At least 1, because an empty run still shows the price of one purchase.
    quote.steps = std::max(amount == BulkAmount::Max ? quote.count : run, 1);
    if (quote.count == 0 && amount == BulkAmount::Max) {
        quote.total = price(0);
    }
    // With no room the loop asks for no price, so price(0) has to be answerable even then.
    if (run <= 0) {
        quote.total = price(0);
    }
    return quote;
}
