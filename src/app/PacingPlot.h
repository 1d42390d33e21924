#pragma once

#include <filesystem>
#include <vector>

#include "app/PacingReport.h"

/// The pacing report's picture: the level above, log10 of coins, gold and gems below, both over
/// a log-scaled time axis, with unlocks, reborns and boss kills drawn as vertical marks.
class PacingPlot {
  public:
    static constexpr int WIDTH = 1400;
    static constexpr int HEIGHT = 820;

    /// Writes the PNG; throws std::runtime_error naming path when it cannot be written.
    static void Draw(const std::vector<PacingReport::Row>& rows,
                     const std::vector<PacingReport::Event>& events, const std::filesystem::path& path);
};
