#include "app/CommandLineChecks.h"

#include <cmath>
#include <cstdlib>
#include <string>

CLI::Validator SecondsCheck() {
    return CLI::Validator(
        [](std::string& text) {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            bool ok =
                !text.empty() && end == text.c_str() + text.size() && std::isfinite(value) && value >= 0.0;
            return ok ? std::string() : std::string("expected a number of seconds, 0 or more, e.g. 2.5");
        },
        "SECONDS");
}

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
