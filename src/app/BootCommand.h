#pragma once

#include <iosfwd>
#include <string>

struct BootOptions {
    std::string savePath;
    std::string assetsDir;
};

/// `brickstorm boot`: runs the start-up without a window and prints the restored state as one
/// JSON object. Saves nothing. Returns the process exit code.
int RunBootCommand(const BootOptions& options, std::ostream& out, std::ostream& err);
