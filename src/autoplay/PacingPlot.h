#pragma once

#include <filesystem>
#include <vector>

#include "autoplay/PacingRecords.h"

/// The pacing report's picture: the level above, log10 of coins, gold and gems below, both over
/// a log-scaled time axis, with unlocks, reborns and boss kills drawn as vertical marks. A
/// scheduled player's run is drawn over calendar days instead, its sittings shaded.
class PacingPlot {
  public:
    static constexpr int WIDTH = 1400;
    static constexpr int HEIGHT = 820;

    /// Writes the PNG; throws std::runtime_error naming path when it cannot be written.
    static void Draw(const std::vector<PacingRow>& rows, const std::vector<PacingEvent>& events,
                     const std::vector<PacingSitting>& sittings, const std::filesystem::path& path);
};
