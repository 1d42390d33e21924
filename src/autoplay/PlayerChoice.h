#pragma once

#include <cstdint>
#include <optional>
#include <vector>

/// The simulated player's rules of thumb, kept apart from the scene so they can be tried on
/// small fixtures. Nothing here reads or changes the game.
struct PlayerChoice {
    /// Something the coins can buy, with its estimated gain in coins per second.
    struct Offer {
        enum class Kind { Ball, Prime, Power, Click, Laser };
        enum Kind Kind = Kind::Ball;
        /// Ball kind of a ball, prime or power offer; 0 for taps and lasers.
        int32_t Entry = 0;
        int64_t Price = 0;
        double Gain = 0.0;
    };

    /// A purchase that pays for itself sooner than this is worth saving for.
    static constexpr double SAVE_SECONDS = 60.0;
    /// A reborn is taken once the last quarter of the run since the last one brought less than
    /// this share of the gems a reborn would pay: the gems now come slower than on average, so a
    /// fresh run earns them faster...
    static constexpr double REBORN_LAST_QUARTER_SHARE = 0.25;
    /// ...as long as it pays at least this share of what the last reborn paid (a fresh run climbs
    /// slowly before its balls are back, which is no reason to start again) and at least
    /// REBORN_LEAST_GEMS (a gem comes every 20 levels, so a handful says nothing of the pace)...
    static constexpr double REBORN_LAST_GAIN_SHARE = 0.5;
    static constexpr int32_t REBORN_LEAST_GEMS = 10;
    /// ...or once the level has stood still this long.
    static constexpr double STALL_SECONDS = 300.0;
    /// A boss is summoned when the measured damage would clear this many times its health
    /// within one fight's time: the margin covers its kind percentages, healing and freezes.
    static constexpr double BOSS_MARGIN = 2.0;
    static constexpr double FIGHT_SECONDS = 180.0;

    /// The offer with the most gain per coin. When it is out of reach but the income would pay
    /// for it within SAVE_SECONDS, nothing is bought (the player saves up); when it is further
    /// away, the best affordable offer is bought instead. Offers without gain are never picked.
    static std::optional<Offer> PickOffer(const std::vector<Offer>& offers, int64_t coins,
                                          double coinsPerSecond);
    /// gemsGained: what a reborn pays now; gainedThreeQuartersIn: what it paid three quarters of
    /// the way from the last reborn (or the start) to now; lastGain: what the last reborn paid (0
    /// before the first).
    static bool ShouldReborn(int32_t gemsGained, int32_t gainedThreeQuartersIn, int32_t lastGain,
                             double stalledSeconds);
    /// damagePerSecond: measured over the last minute; health is of one life.
    static bool CanBeatBoss(double damagePerSecond, int64_t health, int32_t lives);
};
