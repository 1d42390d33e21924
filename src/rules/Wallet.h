#pragma once

#include <cstdint>

/// The profile's four kinds of money.
enum class Money : int32_t { Coin, Gold, Gems, Medals };

/// The one place the profile's money changes. A change is announced with "NotifyAddMoney"
/// (no data) unless it is quiet: the field pays on every hit, many times a tick, and those pays
/// are not announced.
struct Wallet {
    /// Whether a change is posted on the bus.
    enum class Notice { Post, Quiet };

    static int64_t Balance(Money money);
    /// The one writer of the profile's money: sets the balance and, when it changed and the
    /// notice is Post, posts "NotifyAddMoney".
    static void Set(Money money, int64_t value, Notice notice = Notice::Post);
    /// Adds amount (a negative one takes), held within the int64 range.
    static void Add(Money money, int64_t amount, Notice notice = Notice::Post);
    /// Whether the balance holds price.
    static bool CanPay(Money money, int64_t price);
    /// Takes price when the balance holds it and returns true; otherwise changes nothing.
    static bool Pay(Money money, int64_t price);
};
