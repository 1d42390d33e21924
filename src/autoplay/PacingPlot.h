#pragma once

#include <filesystem>
#include <vector>

#include "autoplay/PacingReport.h"

/// The pacing report's picture: the level above, log10 of coins, gold and gems below, both over
/// a log-scaled time axis, with unlocks, reborns and boss kills drawn as vertical marks. A
/// scheduled player's run is drawn over calendar days instead, its sittings shaded.
class PacingPlot {
  public:
    static constexpr int WIDTH = 1400;
    static constexpr int HEIGHT = 820;

    /// Writes the PNG; throws std::runtime_error naming path when it cannot be written.
    static void Draw(const std::vector<PacingReport::Row>& rows,
                     const std::vector<PacingReport::Event>& events,
                     const std::vector<PacingReport::Sitting>& sittings, const std::filesystem::path& path);
};
