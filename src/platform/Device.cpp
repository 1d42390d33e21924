/*
 * Answers what the game asks of its machine: the time, the language and the application version.
 * The selected clock lives in a function-local static that Now reads and SetClock replaces, while
 * SystemNow goes around it. The language comes from locale environment variables, reduced to a
 * name and matched by prefix.
 */
#include "platform/Device.h"

#include <cstdlib>

namespace {

// Returned by reference so that SetClock can replace the pointer itself. Now dereferences it
// untested, so it must hold a clock.
std::unique_ptr<ClockSource>& CurrentClock() {
    static std::unique_ptr<ClockSource> clock = std::make_unique<SystemClock>();
    return clock;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

LocalTime Device::Now() {
    return CurrentClock()->Now();
}

LocalTime Device::SystemNow() {
    return SystemClock().Now();
}

void Device::SetClock(std::unique_ptr<ClockSource> clock) {
    CurrentClock() = std::move(clock);
}

DeviceLanguage Device::SystemLanguage() {
    // An empty variable counts as unset: LC_ALL="" with LANG="ja_JP.UTF-8" gives Japanese.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return ParseLocale(value);
        }
    }
    return DeviceLanguage::English;
}

DeviceLanguage Device::ParseLocale(const std::string& locale) {
    // "language[_territory][.codeset][@modifier]"; the codeset and modifier say nothing of the language.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    std::string language = name.substr(0, name.find('_'));
    if (language == "zh") {
        if (name == "zh") {
            return DeviceLanguage::Chinese;
        }
        // Prefixes allow for further parts: "zh-Hant-TW" has become "zh_Hant_TW" and matches
        // zh_Hant below.
        if (StartsWith(name, "zh_CN") || StartsWith(name, "zh_SG") || StartsWith(name, "zh_Hans")) {
            return DeviceLanguage::ChineseSimplified;
        }
        if (StartsWith(name, "zh_TW") || StartsWith(name, "zh_HK") || StartsWith(name, "zh_Hant")) {
            return DeviceLanguage::ChineseTraditional;
        }
        return DeviceLanguage::Chinese;
    }
    if (language == "ja") {
        return DeviceLanguage::Japanese;
    }
    if (language == "en" || language == "C" || language == "POSIX") {
        return DeviceLanguage::English;
    }
    return DeviceLanguage::Other;
}

std::string Device::Version() {
    return BRICKSTORM_VERSION;
}
