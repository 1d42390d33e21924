/*
 * Turns a growing total into a rate through a ring of per-tick differences and their running sum.
 */
#include "ui/IncomeMeter.h"

#include <algorithm>
#include <cmath>

#include "platform/GameLoop.h"

void IncomeMeter::Sample(int64_t total) {
    if (!_started || total < _last) {
        Restart();
        _started = true;
        _last = total;
        return;
    }
    const int64_t paid = total - _last;
    _last = total;
    // The slot about to be overwritten holds the oldest tick's pay, or 0 until the ring has filled
    // once.
    _sum += paid - _paid[_next];
    _paid[_next] = paid;
    _next = (_next + 1) % WINDOW_TICKS;
    _filled = std::min(_filled + 1, WINDOW_TICKS);
}

int64_t IncomeMeter::PerSecond() const {
    // 100 coins in the first 10 ticks read as 100 / (50 × 0.02) = 100 per second, not 500.
    const auto ticks = static_cast<double>(std::max(_filled, MIN_TICKS));
    return std::llround(static_cast<double>(_sum) / (ticks * GameLoop::FIXED_DELTA));
}
