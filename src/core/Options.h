#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/kLanguage.h"

/// The player's settings, saved apart from the profile.
class Options {
  public:
    /// Sound and light on, language from the device.
    Options();

    kLanguage Language = kLanguage::English;
    bool SoundEnabled = true;
    bool LightEnabled = true;
    /// Numbers on screen as "1.23e7" instead of the short form "12.3M".
    bool ScientificNotation = false;
    /// No flashes (blasts, taps), a quarter of the hit sparks and a third of the shards drawn;
    /// the rules run the same.
    bool ReducedEffects = false;
    /// Most frames drawn per second in the window: 30 or 60.
    int32_t FrameRateCap = FRAME_RATE_FULL;

    static constexpr int32_t FRAME_RATE_FULL = 60;
    static constexpr int32_t FRAME_RATE_SAVING = 30;

    /// Takes the language from the device: Chinese and Simplified Chinese give Simplified,
    /// Japanese gives Japanese, anything else English.
    void Init();
#include <cstdint>
    /// Run after loading: a language outside the four known ones is taken from the device again.
    /// Returns one line per repair, naming the member.
    std::vector<std::string> Check();
};
