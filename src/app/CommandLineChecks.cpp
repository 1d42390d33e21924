/*
 * Checks command line values before a command sees them, and adds the shared physics option. Each
 * validator follows the CLI11 convention: an empty string accepts the text, anything else is the
 * error message shown to the user.
 */
#include "app/CommandLineChecks.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

CLI::Validator SecondsCheck() {
    return CLI::Validator(
        [](std::string& text) {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // The parse must consume the whole text, so "2.5s" fails. strtod also reads "nan" and
            // turns "1e999" into infinity, which the finite test rejects.
            bool ok = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value) &&
                      value >= 0.0 && value <= MAX_SECONDS;
            return ok ? std::string()
                      : fmt::format("expected a number of seconds from 0 to {:.0f}, e.g. 2.5", MAX_SECONDS);
        },
        "SECONDS");
}

CLI::Validator LevelsCheck() {
    return CLI::Validator(
        [](std::string& text) {
            int value = 0;
            const char* end = text.data() + text.size();
            auto [ptr, error] = std::from_chars(text.data(), end, value);
            // An overflowing number sets error, and trailing characters leave ptr short of end, so
            // "12x" is refused; from_chars takes no leading blank or plus sign either.
            bool ok = !text.empty() && error == std::errc() && ptr == end && value >= 1 &&
                      value <= MAX_ECONOMY_LEVELS;
            return ok ? std::string()
                      : fmt::format("expected a whole number of levels from 1 to {}", MAX_ECONOMY_LEVELS);
        },
        "LEVELS");
}

// The callback keeps a reference to backend, so that variable must live until parsing is done.
void AddPhysicsOption(CLI::App& command, PhysicsBackend& backend) {
    command
        .add_option_function<std::string>(
            "--physics",
            [&backend](const std::string& name) {
                // The check below admits two names, so whatever is not box2d here is field.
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
