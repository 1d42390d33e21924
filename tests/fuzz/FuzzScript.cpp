// The sim script parser, fed any bytes as the script file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/SimScript.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = FuzzSetup::Quiet();
    (void)ready;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const SimScript script = SimScript::Parse(in, "fuzz.txt");
        double last = 0.0;
        for (const SimScript::Action& action : script.Actions()) {
            // Accepted actions are in time order, at finite times from 0.
            if (!std::isfinite(action.At) || action.At < last || !std::isfinite(action.Duration)) {
                __builtin_trap();
            }
            last = action.At;
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
