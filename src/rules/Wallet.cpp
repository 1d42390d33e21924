/*
 * Reads and changes the balances held in the current profile. One switch hands out a reference to
 * the stored field, and both adding and paying end in Set, so the change test and the notice sit
 * in one spot.
 */
#include "rules/Wallet.h"

#include <limits>

#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "util/GameHelper.h"

namespace {

int64_t& Held(Money money) {
    Profile& profile = GameData::TheProfile();
    switch (money) {
        case Money::Gold:
            return profile.Gold;
        case Money::Gems:
            return profile.Gems;
        case Money::Medals:
            return profile.Medals;
        default:
            return profile.Coin;
    }
}

}  // namespace

int64_t Wallet::Balance(Money money) {
    return Held(money);
}

void Wallet::Set(Money money, int64_t value, Notice notice) {
    int64_t& held = Held(money);
    // An equal value returns before the post, so adding 0 or paying a price of 0 announces
    // nothing.
    if (held == value) {
        return;
    }
    held = value;
    if (notice == Notice::Post) {
        NotificationCenter::Instance().Post(NotificationName::NotifyAddMoney);
    }
}

void Wallet::Add(Money money, int64_t amount, Notice notice) {
    Set(money, GameHelper::SaturatingAdd(Held(money), amount), notice);
}

bool Wallet::CanPay(Money money, int64_t price) {
    return Held(money) >= price;
}

bool Wallet::Pay(Money money, int64_t price) {
    // A balance equal to price is enough: 50 pays 50 and leaves 0.
    if (!CanPay(money, price)) {
        return false;
    }
    int64_t rest = 0;
    // Only a price below 0 could carry the difference past the range; it saturates.
    if (__builtin_sub_overflow(Held(money), price, &rest)) {
        rest = std::numeric_limits<int64_t>::max();
    }
    Set(money, rest);
    return true;
}
