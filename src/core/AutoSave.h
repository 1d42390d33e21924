#pragma once

#include <cstdint>

/// Saves the profile on a clock of play, besides the rules' own save moments: at least every
/// INTERVAL_SECONDS of play when anything changed, and a failed save again every RETRY_SECONDS
/// until the store takes it. Whoever runs the ticks calls Update with the seconds played.
class AutoSave {
  public:
    static constexpr double INTERVAL_SECONDS = 30.0;
    static constexpr double RETRY_SECONDS = 5.0;

    /// playSeconds: game seconds run so far, growing.
    void Update(double playSeconds);
    /// Longest stretch of play, in game seconds, that went by without a profile saved.
    double LongestUnsaved() const { return _longestUnsaved; }

  private:
    double _lastSave = 0.0;
    double _lastAttempt = 0.0;
    int64_t _saves = -1;
    int64_t _failures = -1;
    double _longestUnsaved = 0.0;
};
