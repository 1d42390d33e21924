/*
 * Converts between calendar fields and a tick count, and supplies the current moment from the
 * machine or from a hand-driven counter. Both clocks go through FromCalendar and FromTicks, so the
 * fields they return are derived from the ticks and agree with them.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace {

constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
constexpr int64_t TICKS_PER_DAY = 86'400 * LocalTime::TICKS_PER_SECOND;

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month must be 1..12, as it indexes the table unchecked.
int32_t DaysBeforeMonth(int32_t year, int32_t month) {
    static constexpr int32_t CUMULATIVE[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return CUMULATIVE[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// Counts the leap days of the finished years: for 2001, 500 - 20 + 5 = 485 on top of 2000 × 365.
int64_t DaysBeforeYear(int32_t year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

LocalTime LocalTime::FromCalendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                  int32_t second, int32_t millisecond) {
    // Days are simply added, so January 32 comes out as February 1.
    int64_t days = DaysBeforeYear(year) + DaysBeforeMonth(year, month) + (day - 1);
    int64_t ticks = days * TICKS_PER_DAY +
                    ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * TICKS_PER_SECOND +
                    static_cast<int64_t>(millisecond) * TICKS_PER_MILLISECOND;
    return FromTicks(ticks);
}

LocalTime LocalTime::FromTicks(int64_t ticks) {
    LocalTime t;
    t.Ticks = ticks;
    int64_t days = ticks / TICKS_PER_DAY;
    int64_t inDay = ticks % TICKS_PER_DAY;

    // Whole 400-, 100-, 4- and 1-year periods, as the Gregorian calendar repeats.
    int64_t n400 = days / 146'097;
    int64_t rest = days % 146'097;
    int64_t n100 = rest / 36'524;
    // The last day of a 400-year period divides to 4: day 146,096 / 36,524. Capping it at 3 here,
    // and n1 likewise below, gives day 366 of year 400 instead of a day in year 401.
    if (n100 == 4) {
        n100 = 3;
    }
    rest -= n100 * 36'524;
    int64_t n4 = rest / 1'461;
    rest %= 1'461;
    int64_t n1 = rest / 365;
    if (n1 == 4) {
        n1 = 3;
    }
    rest -= n1 * 365;
    t.Year = static_cast<int32_t>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    t.DayOfYear = static_cast<int32_t>(rest) + 1;
    t.Month = 12;
    // rest counts from zero: 59 in a leap year is below March's 60, so it stops at February, day
    // 29.
    while (t.Month > 1 && DaysBeforeMonth(t.Year, t.Month) > rest) {
        --t.Month;
    }
    t.Day = static_cast<int32_t>(rest) - DaysBeforeMonth(t.Year, t.Month) + 1;

    int64_t ms = inDay / TICKS_PER_MILLISECOND;
    t.Millisecond = static_cast<int32_t>(ms % 1000);
    t.Second = static_cast<int32_t>(ms / 1000 % 60);
    t.Minute = static_cast<int32_t>(ms / 60'000 % 60);
    t.Hour = static_cast<int32_t>(ms / 3'600'000);
    return t;
}

LocalTime SystemClock::Now() {
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t micro = sinceEpoch % 1'000'000;
    // The calendar conversion works in whole seconds, so the microseconds are added afterwards, at
    // 10 ticks each.
    LocalTime t = LocalTime::FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec);
    return LocalTime::FromTicks(t.Ticks + micro * 10);
}

// Anything finer than a millisecond in start is dropped.
VirtualClock::VirtualClock(const LocalTime& start)
    : _ticks(LocalTime::FromCalendar(start.Year, start.Month, start.Day, start.Hour, start.Minute,
                                     start.Second, start.Millisecond)
                 .Ticks) {}

LocalTime VirtualClock::Now() {
    return LocalTime::FromTicks(_ticks);
}

void VirtualClock::Advance(int64_t ticks) {
    _ticks += ticks;
}
