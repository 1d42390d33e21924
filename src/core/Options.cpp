/*
 * Chooses the starting language from the device and repairs settings after loading. Check() falls
 * back on Init() for a bad language, so both paths share one mapping.
 */
#include "core/Options.h"

#include <fmt/format.h>

#include "platform/Device.h"

Options::Options() {
    Init();
}

void Options::Init() {
    switch (Device::SystemLanguage()) {
        case DeviceLanguage::Chinese:
        case DeviceLanguage::ChineseSimplified:
            Language = kLanguage::Simplified;
            break;
        case DeviceLanguage::Japanese:
            Language = kLanguage::Japanese;
            break;
        default:
            Language = kLanguage::English;
            break;
    }
}

std::vector<std::string> Options::Check() {
    std::vector<std::string> repairs;
    // Taken before Init() overwrites Language, so the repair line can show the refused number. The
    // range test relies on English being the lowest and Traditional the highest enumerator.
    auto value = static_cast<int32_t>(Language);
    if (value < static_cast<int32_t>(kLanguage::English) ||
        value > static_cast<int32_t>(kLanguage::Traditional)) {
        Init();
        repairs.push_back(fmt::format("Language: {} is no language of the game; set to the device's, {}", value,
                                      static_cast<int32_t>(Language)));
    }
    // Only the two exact rates pass: 45 lies between them and still becomes 60.
    if (FrameRateCap != FRAME_RATE_FULL && FrameRateCap != FRAME_RATE_SAVING) {
        repairs.push_back(fmt::format("FrameRateCap: {} is neither {} nor {}; set to {}", FrameRateCap,
                                      FRAME_RATE_SAVING, FRAME_RATE_FULL, FRAME_RATE_FULL));
        FrameRateCap = FRAME_RATE_FULL;
    }
    return repairs;
}
