#pragma once

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

/// Texts the code fills in with numbers and names: the arguments each such key takes, the
/// start-up check of every language's text against them, and a fill-in that never throws.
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

    /// text with its slots filled in; text itself, logged, when it cannot be (play goes on).
    template <class... T>
    static std::string Format(const std::string& text, const T&... args) {
        try {
            return fmt::format(fmt::runtime(text), args...);
        } catch (const fmt::format_error& error) {
            spdlog::error("Text \"{}\" cannot be filled in: {}", text, error.what());
            return text;
        }
    }
};
