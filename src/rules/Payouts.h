#pragma once

#include <cstdint>
#include <optional>

/// Coins paid outside the field: the earnings of the time away, offered when the battle screen
/// opens, and the rewarded video.
namespace Payouts {

/// Coins earned while away: the whole seconds from the profile's last save to now (100 ns
/// ticks) × level × the greedy value (a 32-bit product, like a brick's pay rate) × the lazy
/// skill, held at the int64 range. Negative when the clock went back; nothing for a profile
/// that was never saved.
std::optional<int64_t> OfflineEarnings(int64_t nowTicks);
/// The offer's confirm: adds GameData::OfflineCoin() to the coins when above 0 and clears it.
/// Not saved: the field's next save writes it, and until then a restart measures the same time
/// away again. Returns the coins paid.
int64_t CollectOfflineCoin();
/// Coins a finished video pays now: level × greedy value × ADS_COIN, in 64 bits (the product
/// leaves 32 bits once level × greed passes 357,913).
int64_t VideoReward();
/// A finished video: pays VideoReward() and saves. Returns the coins paid.
int64_t PayVideo();

}  // namespace Payouts
