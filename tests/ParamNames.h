#pragma once

#include <cctype>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/kLanguage.h"

/// Turns free text into a valid test name: letters and digits stay, a minus sign becomes "Minus" and
/// any other run of characters one underscore, so cases read by what they hold.
inline std::string ParamName(std::string_view text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool signs = (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))) &&
                           i + 1 < text.size() &&
                           (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.');
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += ch;
        } else if (ch == '-' && signs) {
            name += "Minus";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Empty" : name;
}

/// A whole number as a test name, "Minus5" for -5.
template <std::integral T>
std::string NumberName(T value) {
    return ParamName(std::to_string(value));
}

/// A float as a test name in its shortest form, "0_25" for 0.25 and "Minus5" for -5.
inline std::string NumberName(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return ParamName(text);
}

/// A language by its name, "Japanese" rather than its index.
inline std::string LanguageName(kLanguage language) {
    constexpr const char* NAMES[] = {"English", "Japanese", "Simplified", "Traditional"};
    return NAMES[static_cast<int32_t>(language)];
}
