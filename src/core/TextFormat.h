#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

/// Texts the code fills in with numbers and names: the arguments each such key takes, the
/// start-up check of every language's text against them, and a fill-in that never throws.
///
/// Besides fmt's slots a text may hold plural choices, "{0|gem|gems}": the first form when
/// argument 0 is one (the number 1 or the text "1"), the second otherwise. Languages without
/// plural forms simply do not use them.
class TextFormat {
  public:
    enum class Arg { Integer, Real, Text };

    /// Widest field a text may ask for; more only serves to build huge strings.
    static constexpr int MAX_WIDTH = 64;

    /// The fixed keys the code fills in, with the kinds of argument it passes, in slot order.
    static const std::map<std::string, std::vector<Arg>>& Keys();

    /// "" when every language's text of every filled-in key (the fixed keys and the descriptions of
    /// ball kinds, talents, quests and evolutions) fits its arguments, else one line naming the
    /// first bad key and language.
    static std::string Check();
    /// "" when text can be filled in with args, else why not.
    static std::string CheckText(const std::string& text, const std::vector<Arg>& args);

    /// text with every plural choice replaced by its form; bit k of ones tells whether argument k
    /// is one. A malformed choice is kept as it stands.
    static std::string ChooseForms(std::string_view text, uint32_t ones);

    /// text with its slots filled in; text itself, logged, when it cannot be (play goes on).
    template <class... T>
    static std::string Format(const std::string& text, const T&... args) {
        try {
            if (text.find('|') == std::string::npos) {
                return fmt::format(fmt::runtime(text), args...);
            }
            return fmt::format(fmt::runtime(ChooseForms(text, Ones(args...))), args...);
        } catch (const fmt::format_error& error) {
            spdlog::error("Text \"{}\" cannot be filled in: {}", text, error.what());
            return text;
        }
    }

  private:
    template <class T>
    static bool IsOne(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            return value == 1;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string_view(value) == "1";
        } else {
            return false;
        }
    }

    template <class... T>
    static uint32_t Ones(const T&... args) {
        uint32_t ones = 0;
        uint32_t bit = 1;
        ((ones |= IsOne(args) ? bit : 0u, bit <<= 1), ...);
        return ones;
    }
};
