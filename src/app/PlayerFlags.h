#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "autoplay/PlayerHabits.h"

/// The sim's flags that choose the simulated player's archetype and change its habits one by
/// one, and the ads service's pacing of videos.
struct PlayerFlags {
    std::string archetype = "optimiser";
    std::optional<std::string> sittings;
    std::optional<double> sittingMinutes;
    std::optional<double> lookSeconds;
    std::optional<std::string> reborn;
    std::optional<double> rebornEveryMinutes;
    std::optional<double> videoGapMinutes;
    std::optional<int32_t> videosPerSitting;
    bool noOfflineEarnings = false;
    std::optional<double> videoReadySeconds;
    std::optional<int32_t> videosPerDay;
    /// The sim's --taps-per-second, when it was given.
    CLI::Option* taps = nullptr;

    /// Adds the flags to the sim command; they need autoplay.
    void Add(CLI::App& sim, CLI::Option* autoplay);
    /// The archetype's habits with the flags' changes, taps included; the ads service's settings
    /// take the video pacing. Throws std::invalid_argument with one line naming the flag.
    PlayerHabits Habits(double tapsPerSecond) const;
};
