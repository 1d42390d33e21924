#include "rules/Payouts.h"

#include <limits>

#include "core/ArchiveKey.h"
#include "core/GameConstant.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Clock.h"
#include "rules/Wallet.h"
#include "rules/World.h"

namespace {

/// a × b, held at the int64 range instead of overflowing (a clock far off could get there).
int64_t SaturatingProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        bool negative = (a < 0) != (b < 0);
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return product;
}

}  // namespace

namespace Payouts {

std::optional<int64_t> OfflineEarnings(int64_t nowTicks) {
    const Profile& profile = GameData::TheProfile();
    if (profile.Timestamp == 0) {
        return std::nullopt;
    }
    const int64_t seconds = (nowTicks - profile.Timestamp) / LocalTime::TICKS_PER_SECOND;
    // A 32-bit product: a level past the int32 range per greedy step wraps instead of overflowing.
    const auto rate = static_cast<int32_t>(int64_t{profile.Level} * World::BrickGreedy());
    return SaturatingProduct(SaturatingProduct(seconds, rate), GameData::Lazy());
}

int64_t CollectOfflineCoin() {
    const int64_t coins = GameData::OfflineCoin();
    if (coins <= 0) {
        return 0;
    }
    Wallet::Add(Money::Coin, coins);
    GameData::OfflineCoin() = 0;
    return coins;
}

int64_t VideoReward() {
    return int64_t{GameData::TheProfile().Level} * World::BrickGreedy() * GameConstant::ADS_COIN;
}

int64_t PayVideo() {
    const int64_t coins = VideoReward();
    Wallet::Add(Money::Coin, coins);
    GameHelper::AskSave(ArchiveKey::Profile);
    return coins;
}

}  // namespace Payouts
