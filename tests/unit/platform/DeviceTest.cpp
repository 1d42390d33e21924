/*
 * Checks how the language is read from locale names and environment variables, and how local time
 * converts between calendar fields, tick counts and clocks. The parameterised tests send each
 * table row through related entry points, so one row holds them all to the same answer. The
 * environment and the clock installed in Device are shared by the whole process, so tests that
 * change them clear or replace them when they are done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "ParamNames.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "platform/Device.h"

struct LocaleCase {
    const char* locale;
    DeviceLanguage language;
    // Not a plain copy of the language: the Traditional Chinese rows expect English here, while a
    // bare "zh" with no region or script expects Simplified.
    kLanguage option;
};

class DeviceLanguageTest : public ::testing::TestWithParam<LocaleCase> {
  protected:
    // The variable outlives the test in the process environment. Left set, it would win over
    // LC_MESSAGES and LANG in a later test.
    void TearDown() override { unsetenv("LC_ALL"); }
};

TEST_P(DeviceLanguageTest, LocaleNameGivesTheLanguageAndTheOption) {
    EXPECT_EQ(Device::ParseLocale(GetParam().locale), GetParam().language);
    // LC_ALL is the variable that outranks the others, so the result does not depend on the locale
    // of the machine running the test.
    setenv("LC_ALL", GetParam().locale, 1);
    EXPECT_EQ(Device::SystemLanguage(), GetParam().language);
    // The Options object is built here, after setenv, because its default language has to come
    // from the environment just prepared.
    EXPECT_EQ(Options().Language, GetParam().option);
}

// The last argument names each case from its locale. Googletest wants unique names made of
// letters, digits and underscores, so rows such as "zh" and "zh.UTF-8" must still differ after the
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceLanguageTest,
    ::testing::Values(LocaleCase{"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified, kLanguage::Simplified},
                      LocaleCase{"zh_SG", DeviceLanguage::ChineseSimplified, kLanguage::Simplified},
                      LocaleCase{"zh-Hans", DeviceLanguage::ChineseSimplified, kLanguage::Simplified},
                      LocaleCase{"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional, kLanguage::English},
                      LocaleCase{"zh_HK", DeviceLanguage::ChineseTraditional, kLanguage::English},
                      LocaleCase{"zh_Hant_TW", DeviceLanguage::ChineseTraditional, kLanguage::English},
                      LocaleCase{"zh", DeviceLanguage::Chinese, kLanguage::Simplified},
                      LocaleCase{"zh.UTF-8", DeviceLanguage::Chinese, kLanguage::Simplified},
                      LocaleCase{"ja_JP.UTF-8", DeviceLanguage::Japanese, kLanguage::Japanese},
                      LocaleCase{"en_GB.UTF-8", DeviceLanguage::English, kLanguage::English},
                      LocaleCase{"C.UTF-8", DeviceLanguage::English, kLanguage::English},
                      LocaleCase{"de_DE@euro", DeviceLanguage::Other, kLanguage::English}),
    [](const auto& info) { return ParamName(info.param.locale); });

TEST(DeviceTest, FirstNonEmptyVariableDecides) {
    // An empty value counts as not set, so the search goes on to LC_MESSAGES and finds Japanese,
    // although LANG says Chinese.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), DeviceLanguage::Japanese);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::SystemLanguage(), DeviceLanguage::ChineseSimplified);
    unsetenv("LANG");
    unsetenv("LC_ALL");
    // With all three variables gone the answer is English, not Other.
    EXPECT_EQ(Device::SystemLanguage(), DeviceLanguage::English);
}

TEST(DeviceTest, VersionIsTheBuildsVersion) {
    EXPECT_EQ(Device::Version(), BRICKSTORM_VERSION);
}

struct CalendarCase {
    int32_t year, month, day, hour, minute, second, millisecond;
    int32_t dayOfYear;
    // Counted from the start of year 1, with 10,000,000 ticks to a second. Noon on 2000-02-29 is
    // 11016 days and 43200 seconds after 1970: 30 years of 365 days, 7 leap days, then 31 + 28
    // days.
    int64_t ticks;
};

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

// Both directions are compared with the table, not with each other, so an error that cancels out
// in a round trip still shows. 2000-02-29 and 2100-03-01 are both day 60, because 2100 is not a
// leap year.
TEST_P(CalendarTest, TicksAndFieldsAgree) {
    const CalendarCase& c = GetParam();
    LocalTime t = LocalTime::FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(t.Ticks, c.ticks);
    LocalTime back = LocalTime::FromTicks(c.ticks);
    EXPECT_EQ(back.Year, c.year);
    EXPECT_EQ(back.Month, c.month);
    EXPECT_EQ(back.Day, c.day);
    EXPECT_EQ(back.Hour, c.hour);
    EXPECT_EQ(back.Minute, c.minute);
    EXPECT_EQ(back.Second, c.second);
    EXPECT_EQ(back.Millisecond, c.millisecond);
    EXPECT_EQ(back.DayOfYear, c.dayOfYear);
}

// Ticks of 1970-01-01 are 621355968000000000; the rest follow by whole days and seconds.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarTest,
    ::testing::Values(
        CalendarCase{1, 1, 1, 0, 0, 0, 0, 1, 0}, CalendarCase{1970, 1, 1, 0, 0, 0, 0, 1, 621355968000000000},
        CalendarCase{2000, 2, 29, 12, 0, 0, 0, 60, 621355968000000000 + (11016LL * 86400 + 43200) * 10000000},
        CalendarCase{2000, 12, 31, 23, 59, 59, 999, 366,
                     621355968000000000 + (11322LL * 86400 + 86399) * 10000000 + 9990000},
        CalendarCase{2100, 3, 1, 0, 0, 0, 0, 60, 621355968000000000 + 47541LL * 86400 * 10000000},
        CalendarCase{2024, 12, 31, 0, 0, 0, 0, 366, 621355968000000000 + 20088LL * 86400 * 10000000}),
    [](const auto& info) {
        // Only the date goes into the name, so two rows for the same day would clash even if their
        // times differ.
        return "On" + NumberName(info.param.year) + "_" + NumberName(info.param.month) + "_" +
               NumberName(info.param.day);
    });

TEST(VirtualClockTest, StartsAtTheGivenMomentAndMovesOnlyWhenAdvanced) {
    // Ticks is not given here, yet the clock must report the tick count that belongs to these
    // fields.
    LocalTime start{.Year = 2026, .Month = 1, .Day = 1, .Hour = 12};
    auto clock = std::make_unique<VirtualClock>(start);
    // Taken before the move, since ownership then passes to Device and this pointer is the only
    // way left to advance the clock.
    VirtualClock* virtualClock = clock.get();
    Device::SetClock(std::move(clock));

    LocalTime now = Device::Now();
    EXPECT_EQ(now.Ticks, LocalTime::FromCalendar(2026, 1, 1, 12).Ticks);
    EXPECT_EQ(Device::Now().Ticks, now.Ticks);

    // Twelve hours from noon reach midnight on 2 January. A millisecond is 10,000 ticks, so the
    // second term adds 250 ms.
    virtualClock->Advance(LocalTime::TICKS_PER_SECOND * 3600 * 12 + 10'000 * 250);
    LocalTime later = Device::Now();
    EXPECT_EQ(later.Day, 2);
    EXPECT_EQ(later.Hour, 0);
    EXPECT_EQ(later.Millisecond, 250);
    EXPECT_EQ(later.DayOfYear, 2);
    // Puts real time back for tests that run later in the same process.
    Device::SetClock(std::make_unique<SystemClock>());
}

TEST(SystemClockTest, MatchesTheLocalCalendar) {
    // Read from the clock the game reads: time() may come from a coarser clock that lags it by
    // a few milliseconds, enough to name the previous second right at a turn.
    auto wholeSeconds = [] {
        return static_cast<std::time_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    std::time_t before = wholeSeconds();
    LocalTime now = SystemClock().Now();
    std::time_t after = wholeSeconds();
    std::tm local{};
    localtime_r(&before, &local);
    // A second may turn between the two readings, and then it is unknown which one the clock saw.
    // The fields are compared only when both readings agree.
    if (before == after) {
        // The C library counts tm_year from 1900 and tm_yday from 0, hence the two offsets.
        EXPECT_EQ(now.Year, local.tm_year + 1900);
        EXPECT_EQ(now.DayOfYear, local.tm_yday + 1);
        EXPECT_EQ(now.Second, local.tm_sec);
    }
    EXPECT_EQ(LocalTime::FromTicks(now.Ticks).Minute, now.Minute);
}
