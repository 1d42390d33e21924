#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The profile at one moment of a simulated player's run, as its report keeps it and its
/// picture draws it.
struct PacingRow {
    double Seconds = 0.0;
    int32_t Level = 0;
    int64_t Coin = 0;
    int64_t Gold = 0;
    int64_t Gems = 0;
    int64_t Medals = 0;
    std::array<int32_t, 6> Balls{};
    int64_t Rebirths = 0;
    int32_t Bosses = 0;
    int32_t TalentLevels = 0;
    int32_t Evolutions = 0;
    int32_t Features = 0;
};

/// What kind of news an event of the run is.
enum class PacingEventKind { Unlock, Reborn, Boss, Talent, Evolution, Quest, Level };

/// A scheduled player's stretch with the game open, in calendar seconds.
struct PacingSitting {
    double From = 0.0;
    double To = 0.0;
};

/// Something new at a moment of the run.
struct PacingEvent {
    double Seconds = 0.0;
    PacingEventKind Kind = PacingEventKind::Unlock;
    /// The feature's name, the boss or evolution entry, the talent entry, the quest step, the
    /// round level.
    std::string What;
    /// The talent's new level; for a reborn the gems gained since the last observation, so
    /// the gain itself when observed right before and after it; else 0.
    int32_t Level = 0;
};
