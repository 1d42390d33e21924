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
