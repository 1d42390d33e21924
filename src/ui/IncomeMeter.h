#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// Coins per second over the last few seconds, from a running total of coins paid that is
/// sampled once a physics tick. Presentation only.
class IncomeMeter {
  public:
    static constexpr float WINDOW_SECONDS = 5.0f;
    /// Ticks of 0.02 s in the window.
    static constexpr size_t WINDOW_TICKS = 250;
    /// Until the window has filled, the rate is taken over at least this many ticks, so the
    /// first tap of a session does not read as a fortune per second.
    static constexpr size_t MIN_TICKS = 50;

    /// Takes the running total at this tick; the first sample only sets where counting starts,
    /// and a total that went down starts the counting again from it.
    void Sample(int64_t total);
    /// Forgets what was paid: the next sample starts the counting again (a reborn's empty field).
    void Restart() { *this = IncomeMeter(); }
    /// The average pay per second over the window.
    int64_t PerSecond() const;

  private:
    std::array<int64_t, WINDOW_TICKS> _paid{};
    size_t _next = 0;
    size_t _filled = 0;
    int64_t _sum = 0;
    int64_t _last = 0;
    bool _started = false;
};
