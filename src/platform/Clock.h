#pragma once

#include <cstdint>

/// A moment of local time: the tick count and the calendar fields that belong to it.
struct LocalTime {
    /// 100 ns ticks since 0001-01-01 00:00 local time.
    int64_t Ticks = 0;
    int32_t Year = 1;
    /// 1..12.
    int32_t Month = 1;
    /// 1..31.
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;
    /// 1..366.
    int32_t DayOfYear = 1;

    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    /// The moment of the calendar fields Year..Millisecond (Ticks and DayOfYear are ignored).
    static LocalTime FromCalendar(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                                  int32_t minute = 0, int32_t second = 0, int32_t millisecond = 0);
    /// The moment ticks after 0001-01-01 00:00, with every calendar field filled in.
    static LocalTime FromTicks(int64_t ticks);
};

/// Where the game reads the local time from.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual LocalTime Now() = 0;
};

/// The machine's wall clock in its local time zone.
class SystemClock : public ClockSource {
  public:
    LocalTime Now() override;
};

/// A clock that only moves when told to; for headless runs and tests.
class VirtualClock : public ClockSource {
  public:
    /// Starts at the calendar moment of start (its Ticks field is recomputed from the fields).
    explicit VirtualClock(const LocalTime& start);
    LocalTime Now() override;
    /// Moves the clock by ticks of 100 ns (negative moves it back).
    void Advance(int64_t ticks);

  private:
    int64_t _ticks;
};
