/*
 * Turns a few measured numbers into a simulated player's decisions: what to buy, whether to reborn
 * and whether a boss can be beaten. Each function works from its arguments and the constants in
 * PlayerChoice alone, so no state is kept and the calls need no order. Offers are ranked by gain
 * per coin, while the other two decisions are threshold tests.
 */
#include "autoplay/PlayerChoice.h"

namespace {

double Value(const PlayerChoice::Offer& offer) {
    return offer.Price > 0 ? offer.Gain / static_cast<double>(offer.Price) : 0.0;
}

}  // namespace

std::optional<PlayerChoice::Offer> PlayerChoice::PickOffer(const std::vector<Offer>& offers, int64_t coins,
                                                           double coinsPerSecond) {
    const Offer* best = nullptr;
    const Offer* bestAffordable = nullptr;
    for (const Offer& offer : offers) {
        if (offer.Gain <= 0.0 || offer.Price <= 0) {
            continue;
        }
        // The strict comparison keeps the earlier of two equally good offers, so the order of the
        // list settles ties.
        if (best == nullptr || Value(offer) > Value(*best)) {
            best = &offer;
        }
        if (offer.Price <= coins && (bestAffordable == nullptr || Value(offer) > Value(*bestAffordable))) {
            bestAffordable = &offer;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    if (best->Price <= coins) {
        return *best;
    }
    // With a price of 1000, 400 coins and 10 coins a second the wait is 60 s, which still counts
    // as worth saving for; at 5 a second it is 120 s and the fallback is bought. Without income
    // the wait is practically endless.
    const double wait =
        coinsPerSecond > 0.0 ? static_cast<double>(best->Price - coins) / coinsPerSecond : 1e300;
    if (wait <= SAVE_SECONDS || bestAffordable == nullptr) {
        return std::nullopt;
    }
    return *bestAffordable;
}

bool PlayerChoice::ShouldReborn(int32_t gemsGained, int32_t gainedThreeQuartersIn, int32_t lastGain,
                                double stalledSeconds) {
    if (gemsGained <= 0) {
        return false;
    }
    // Tested before the least-gems rule, so after a stall even one gem is enough.
    if (stalledSeconds >= STALL_SECONDS) {
        return true;
    }
    if (gemsGained < REBORN_LEAST_GEMS) {
        return false;
    }
    const double gained = static_cast<double>(gemsGained);
    // With 20 gems now and 16 at three quarters, the last quarter brought 4, under the limit of 5,
    // so the reborn is taken if the last one paid at most 40.
    const double lastQuarter = gained - static_cast<double>(gainedThreeQuartersIn);
    return gained >= REBORN_LAST_GAIN_SHARE * static_cast<double>(lastGain) &&
           lastQuarter < REBORN_LAST_QUARTER_SHARE * gained;
}

bool PlayerChoice::CanBeatBoss(double damagePerSecond, int64_t health, int32_t lives) {
    // Converted before multiplying, so large health cannot overflow an integer. Health 1000 with 3
    // lives needs 6000 damage, about 33.4 a second over the fight.
    const double needed = static_cast<double>(health) * static_cast<double>(lives) * BOSS_MARGIN;
    return health > 0 && lives > 0 && damagePerSecond * FIGHT_SECONDS >= needed;
}
