/*
 * Collects the simulated player's flags and turns them into one set of habits. Add binds each flag
 * to a member, parsing fills those members, and Habits then starts from the named archetype and
 * lays the given flags over it. An empty optional means the flag was not given, so the archetype's
 * own value stands. Rules that span several flags are checked in Habits, since a check on a single
 * flag can't see the others.
 */
#include "app/PlayerFlags.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/CommandLineChecks.h"
#include "platform/AdsService.h"

namespace {

/// Longest sitting and most videos the flags take: a whole day, and a video a minute of it.
constexpr double MOST_SITTING_MINUTES = 24 * 60;
constexpr int32_t MOST_VIDEOS = 24 * 60;

}  // namespace

// The options write straight into this object's members, so it must stay in place until parsing is
// over. Most flags are refused without autoplay; the two that pace the ads service stand alone.
void PlayerFlags::Add(CLI::App& sim, CLI::Option* autoplay) {
    sim.add_option(
           "--player", archetype,
           std::string("The simulated player's habits: ") + PlayerHabits::NAMES + " (default optimiser)")
        ->check(CLI::IsMember({"optimiser", "active", "casual"}))
        ->needs(autoplay);
    // Has no check here: the text is parsed in Habits, which reports a bad time.
    sim.add_option("--sittings", sittings, "Times of day the player opens the game, as HH:MM,HH:MM,...")
        ->needs(autoplay);
    sim.add_option("--sitting-minutes", sittingMinutes, "Minutes of each sitting")
        ->check(CLI::Range(1.0, MOST_SITTING_MINUTES))
        ->needs(autoplay);
    sim.add_option("--look-seconds", lookSeconds, "Seconds between two looks at the screen")
        ->check(CLI::Range(0.02, 3600.0))
        ->needs(autoplay);
    sim.add_option("--reborn", reborn, "When the player reborns: best, double or every (with --reborn-every)")
        ->check(CLI::IsMember({"best", "double", "every"}))
        ->needs(autoplay);
    sim.add_option("--reborn-every", rebornEveryMinutes, "Minutes of play between two reborns")
        ->check(CLI::Range(1.0, 1e6))
        ->needs(autoplay);
    sim.add_option("--video-gap-minutes", videoGapMinutes, "Minutes of play between two videos at least")
        ->check(CLI::Range(0.0, 1e6))
        ->needs(autoplay);
    sim.add_option("--videos-per-sitting", videosPerSitting, "Most videos a sitting (0: never watches one)")
        ->check(CLI::Range(0, MOST_VIDEOS))
        ->needs(autoplay);
    sim.add_flag("--no-offline-earnings", noOfflineEarnings,
                 "Between sittings the game starts again at once, so the absence pays nothing")
        ->needs(autoplay);
    sim.add_option("--video-ready-seconds", videoReadySeconds,
                   fmt::format("Seconds until the next video is ready (default {:g})",
                               AdsService::Settings().readyCooldownSeconds))
        ->check(SecondsCheck());
    sim.add_option("--videos-per-day", videosPerDay,
                   fmt::format("Most videos the ads service shows a day, 0 for no cap (default {})",
                               AdsService::Settings().videosPerDay))
        ->check(CLI::Range(0, MOST_VIDEOS));
}

PlayerHabits PlayerFlags::Habits(double tapsPerSecond) const {
    std::optional<PlayerHabits> named = PlayerHabits::Named(archetype);
    if (!named) {
        throw std::invalid_argument(fmt::format("--player {}: not {}", archetype, PlayerHabits::NAMES));
    }
    PlayerHabits habits = *named;
    // An archetype with a schedule keeps its own range of tap rates unless the taps flag was
    // really given. Equal low and high bounds make the rate fixed.
    if (!habits.Scheduled() || (taps != nullptr && taps->count() > 0)) {
        habits.TapsLow = tapsPerSecond;
        habits.TapsHigh = tapsPerSecond;
    }
    // Comes before the start times, because their check below needs the final length: 30 minutes
    // becomes 1800 seconds.
    if (sittingMinutes) {
        habits.SittingSeconds = *sittingMinutes * 60.0;
    }
    try {
        if (sittings) {
            habits.SittingStarts = PlayerHabits::ParseStarts(*sittings);
            if (habits.SittingSeconds <= 0.0) {
                throw std::invalid_argument("the optimiser's sittings need --sitting-minutes");
            }
        }
        // Runs even when neither flag was given, so the archetype's own sittings pass the same
        // check.
        habits.CheckSittings();
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("--sittings, --sitting-minutes: {}", error.what()));
    }
    if (lookSeconds) {
        habits.LookSeconds = *lookSeconds;
    }
    // Giving the interval alone is enough to choose the Every rule; the block below then only has
    // to catch contradictions.
    if (rebornEveryMinutes) {
        habits.Reborn = PlayerHabits::RebornRule::Every;
        habits.RebornEveryMinutes = *rebornEveryMinutes;
    }
    if (reborn) {
        if (*reborn == "every" && !rebornEveryMinutes) {
            throw std::invalid_argument("--reborn every needs --reborn-every MINUTES");
        }
        // For example, "double" together with an interval of 60 is refused, as the interval would
        // have no effect.
        if (*reborn != "every" && rebornEveryMinutes) {
            throw std::invalid_argument(fmt::format("--reborn {} and --reborn-every disagree", *reborn));
        }
        habits.Reborn = *reborn == "best"     ? PlayerHabits::RebornRule::Best
                        : *reborn == "double" ? PlayerHabits::RebornRule::Double
                                              : PlayerHabits::RebornRule::Every;
    }
    if (videoGapMinutes) {
        habits.VideoGapSeconds = *videoGapMinutes * 60.0;
    }
    if (videosPerSitting) {
        habits.VideosPerSitting = *videosPerSitting;
    }
    habits.OfflineEarnings = !noOfflineEarnings;
    // These two change the service's shared settings, not the returned habits. They come after the
    // last throw here, so a refused set of flags leaves the settings as they were.
    if (videoReadySeconds) {
        AdsService::Settings().readyCooldownSeconds = static_cast<float>(*videoReadySeconds);
    }
    if (videosPerDay) {
        AdsService::Settings().videosPerDay = *videosPerDay;
    }
    return habits;
}
