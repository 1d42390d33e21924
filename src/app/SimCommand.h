#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct SimOptions {
    double seconds = 0.0;
    std::optional<int32_t> seed;
    std::string savePath;
    std::string assetsDir;
    std::string scriptPath;
};

/// `brickstorm sim`: boots, builds the battle, runs the simulated seconds as fast as the machine
/// allows, saves once more at the end and prints a JSON summary. Returns the exit code.
int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err);
