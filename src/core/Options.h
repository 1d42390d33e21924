#pragma once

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

    /// Takes the language from the device: Chinese and Simplified Chinese give Simplified,
    /// Japanese gives Japanese, anything else English.
    void Init();
    /// Run after loading: a language outside the four known ones is taken from the device again.
    /// Returns one line per repair, naming the member.
    std::vector<std::string> Check();
};
