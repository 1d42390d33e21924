/*
 * Banks clamped frame time in a residue and pays it out in whole steps, up to a cap.
 */
#include "platform/FixedStepAccumulator.h"

#include <algorithm>
#include <cassert>

FixedStepAccumulator::FixedStepAccumulator(double step, int32_t maxStepsPerFrame)
    : _step(step), _maxStepsPerFrame(maxStepsPerFrame) {
    assert(step > 0.0 && maxStepsPerFrame > 0);
}

double FixedStepAccumulator::ClampFrame(double frameSeconds) const {
    if (!(frameSeconds > 0.0)) {
        return 0.0;
    }
    return std::min(frameSeconds, _maxStepsPerFrame * _step);
}

int32_t FixedStepAccumulator::Advance(double frameSeconds) {
    _residue += ClampFrame(frameSeconds);
    int32_t steps = 0;
    while (_residue >= _step && steps < _maxStepsPerFrame) {
        _residue -= _step;
        ++steps;
    }
    // The sum was at most cap plus one steps, so a full catch-up leaves about one step; this trims
    // rounding.
    _residue = std::min(_residue, _step);
    return steps;
}
