#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"

/// The device's language as the game tells them apart.
enum class DeviceLanguage {
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Other,
};

/// The device services: local clock, system language and the application's version.
struct Device {
    /// The local time of the selected clock (the system clock until SetClock is called).
    static LocalTime Now();
    /// The machine's wall clock, whatever clock is selected.
    static LocalTime SystemNow();
    /// Makes clock the source of Now(); the device owns it.
    static void SetClock(std::unique_ptr<ClockSource> clock);

    /// From the first non-empty of LC_ALL, LC_MESSAGES and LANG.
    static DeviceLanguage SystemLanguage();
    /// The language a locale name such as "zh_TW.UTF-8" stands for.
    static DeviceLanguage ParseLocale(const std::string& locale);

    /// The application's version text.
    static std::string Version();
};
