/*
 * Builds the validators that judge a flag's text before it is used. The public checks supply only
 * a range and a message to two shared helpers, one for decimals and one for whole numbers, and
 * both follow the CLI11 convention that an empty string means accepted and any other text is the
 * error shown.
 */
#include "app/CommandLineChecks.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

/// Accepts text that is wholly a finite number from lo to hi; anything else gets message.
CLI::Validator NumberCheck(double lo, double hi, const std::string& message, const std::string& name) {
    return CLI::Validator(
        [lo, hi, message](std::string& text) {
            char* end = nullptr;
            // strtod stops at the first character it can't use, so the test of end below refuses
            // trailing text: "2.5s" leaves end at the s.
            double value = std::strtod(text.c_str(), &end);
            // NaN fails every comparison, so a bare range test lets it through; isfinite turns it away.
            bool ok = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value) &&
                      value >= lo && value <= hi;
            return ok ? std::string() : message;
        },
        name);
}

/// Accepts text that is wholly a whole number from lo to hi; anything else gets message.
CLI::Validator WholeNumberCheck(int64_t lo, int64_t hi, const std::string& message, const std::string& name) {
    return CLI::Validator(
        [lo, hi, message](std::string& text) {
            int64_t value = 0;
            const char* end = text.data() + text.size();
            // The same whole-text rule: "3.5" stops at the point and is refused. A number too
            // large for 64 bits sets error, so it can't wrap into the range.
            auto [ptr, error] = std::from_chars(text.data(), end, value);
            bool ok = !text.empty() && error == std::errc() && ptr == end && value >= lo && value <= hi;
            return ok ? std::string() : message;
        },
        name);
}

}  // namespace

CLI::Validator SecondsCheck() {
    return NumberCheck(0.0, MAX_SECONDS,
                       fmt::format("expected a number of seconds from 0 to {:.0f}, e.g. 2.5", MAX_SECONDS),
                       "SECONDS");
}

CLI::Validator TapsCheck() {
    return NumberCheck(
        0.0, MAX_TAPS_PER_SECOND,
        fmt::format("expected a number of taps a second from 0 to {:g}, e.g. 0.5", MAX_TAPS_PER_SECOND),
        "TAPS");
}

CLI::Validator LevelsCheck() {
    return WholeNumberCheck(1, MAX_ECONOMY_LEVELS,
                            fmt::format("expected a whole number of levels from 1 to {}", MAX_ECONOMY_LEVELS),
                            "LEVELS");
}

CLI::Validator SeedCheck() {
    constexpr int32_t MAX_SEED = std::numeric_limits<int32_t>::max();
    // Parsed as 64 bits, so 2147483648 is read correctly and then refused by the range.
    return WholeNumberCheck(0, MAX_SEED, fmt::format("expected a whole number from 0 to {}", MAX_SEED),
                            "SEED");
}

// The callback keeps a reference to backend, which must therefore outlive the parsing of the
// command line.
void AddPhysicsOption(CLI::App& command, PhysicsBackend& backend) {
    command
        .add_option_function<std::string>(
            "--physics",
            [&backend](const std::string& name) {
                backend = name == "box2d" ? PhysicsBackend::Box2D : PhysicsBackend::Field;
            },
            "Physics backend: field (the default) or box2d (the reference)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return text == "field" || text == "box2d" ? std::string()
                                                          : std::string("expected field or box2d");
            },
            "field|box2d"));
}
