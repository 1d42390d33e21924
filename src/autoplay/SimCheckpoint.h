#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Physics2D.h"

/// Where a simulated player's run stood at a report write, kept in the report folder so a run that
/// was stopped goes on from there (`sim --resume`) instead of starting over. It holds what the
/// game would reopen with (the profile and options), the sim's clock and generator, and the
/// player's own state with its report; the field itself is built again, as when the game is
/// reopened.
struct SimCheckpoint {
    static constexpr const char* FILE_NAME = "checkpoint.json";
    static constexpr int32_t VERSION = 1;

    /// The tick the run goes on with.
    int64_t Tick = 0;
    /// The sim's clock at that tick, in 100 ns ticks.
    int64_t ClockTicks = 0;
    /// The state of the game's one generator.
    int32_t Random = 0;
    /// The run's seed, taps a second and physics, which a resumed run must repeat.
    std::optional<int32_t> Seed;
    double TapsPerSecond = 1.0;
    PhysicsBackend Physics = PhysicsBackend::Field;
    /// The records as saved, stamped with the sim's clock so reopening pays no offline time.
    std::string ProfileText;
    std::string OptionsText;
    /// AutoPlayer::State().
    nlohmann::ordered_json Player;

    /// Writes folder/checkpoint.json (making the folder when missing) through a temporary file renamed over
    /// it, so a run stopped while writing keeps the checkpoint before. Throws std::runtime_error naming the
    /// file.
    void Write(const std::filesystem::path& folder) const;
    /// Reads and checks folder/checkpoint.json. Throws std::runtime_error naming the file and the
    /// member that is wrong. The player's state is checked when the player restores it.
    static SimCheckpoint Load(const std::filesystem::path& folder);
    /// Refuses records the loader would have to repair, or a profile not stamped with the clock
    /// (std::runtime_error naming the member); their ranges come from the tables, so this waits
    /// until the game has loaded them.
    void CheckRecords() const;

    /// The file it was loaded from, for messages.
    std::string Where;
};
