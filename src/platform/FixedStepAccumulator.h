#pragma once

#include <cstdint>

/// Turns measured frame times into whole fixed ticks: the frame clamp, the accumulator, the
/// catch-up cap and the residue carried to the next frame. Pure arithmetic, so the window's
/// pacing is tested without a window.
class FixedStepAccumulator {
  public:
    /// step: seconds of one tick (> 0); maxStepsPerFrame: most ticks one frame may run (> 0).
    FixedStepAccumulator(double step, int32_t maxStepsPerFrame);

    /// A measured frame time brought into [0, maxStepsPerFrame × step] seconds: a clock that
    /// went back (or reads NaN) counts as no time; a stall longer than the catch-up allows is
    /// dropped rather than replayed.
    double ClampFrame(double frameSeconds) const;

    /// Adds one frame's clamped time and returns the ticks now due, at most maxStepsPerFrame.
    /// What stays below a tick carries to the next frame; after a full catch-up at most one
    /// tick's worth does.
    int32_t Advance(double frameSeconds);

    /// Seconds accumulated towards the next tick, in [0, step].
    double Residue() const { return _residue; }
    /// Seconds of one tick.
    double Step() const { return _step; }

  private:
    double _step;
    int32_t _maxStepsPerFrame;
    double _residue = 0.0;
};
