#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// How a simulated player plays: when it sits down, how often it looks at the screen, how fast it
/// taps, when it reborns and how many videos it watches. Each archetype is a named set of these,
/// and every habit can be set on its own from the command line.
struct PlayerHabits {
    enum class RebornRule {
        /// Reborns when the gems come slower than on a fresh run (PlayerChoice::ShouldReborn).
        Best,
        /// Reborns when a reborn pays at least twice the last one's gems and at least FIRST_GEMS,
        /// or after the level has stood still for STALL_SECONDS and pays more than the last one.
        Double,
        /// Reborns every RebornEveryMinutes of play, when it pays a gem at all.
        Every,
    };

    /// The doubling player's first reborn waits for this many gems: a handful buys nothing.
    static constexpr int32_t FIRST_GEMS = 10;
    /// A doubling player whose level stands still this long reborns for any gain.
    static constexpr double STALL_SECONDS = 1200.0;
    /// Most sittings a day and the longest sitting a schedule takes.
    static constexpr size_t MOST_SITTINGS = 24;
    static constexpr double DAY_SECONDS = 86400.0;

    std::string Archetype = "optimiser";
    /// Local times of day, in seconds after midnight and rising, at which the player opens the
    /// game; empty for the optimiser, who never puts it down.
    std::vector<double> SittingStarts;
    double SittingSeconds = 0.0;
    /// Seconds between two looks at the screen (decisions).
    double LookSeconds = 1.0;
    /// Taps a second at bricks, drawn for each sitting between the two.
    double TapsLow = 1.0;
    double TapsHigh = 1.0;
    RebornRule Reborn = RebornRule::Best;
    double RebornEveryMinutes = 0.0;
    /// Seconds of play between two videos at least; 0 takes each one as it is ready.
    double VideoGapSeconds = 0.0;
    /// Most videos a sitting; nullopt for no limit. 0 never watches one.
    std::optional<int32_t> VideosPerSitting;
    /// Whether the player answers the offline earnings popup at all; off, the game is reopened
    /// the moment it was closed and the clock moves on after, so the absence pays nothing.
    bool OfflineEarnings = true;

    /// The named set of habits: "optimiser", "active" or "casual"; nullopt for another name.
    static std::optional<PlayerHabits> Named(const std::string& archetype);
    /// Names Named() knows, for messages.
    static const char* const NAMES;

    bool Scheduled() const { return !SittingStarts.empty(); }
    /// Starts and ends of every sitting in [0, calendarSeconds) of a run that begins at midnight,
    /// the last one cut at the end.
    std::vector<std::pair<double, double>> Sittings(double calendarSeconds) const;

    /// "09:00,19:00" to seconds after midnight; throws std::invalid_argument naming what is wrong
    /// (not a time, or not 1 to MOST_SITTINGS of them).
    static std::vector<double> ParseStarts(const std::string& text);
    /// Throws std::invalid_argument when the sittings do not rise or one runs into the next, the
    /// last one into the next day's first included.
    void CheckSittings() const;
    /// The habits as the report keeps them, so a check knows whose run it reads.
    nlohmann::ordered_json Describe() const;
};
